// Figures of the web build, printed (not a timed test): the site's download size, raw and
// compressed; the time from navigation to the first drawn frame in headless Chromium; the frame
// time of every illusion at the phone's viewport, the busiest named, with the renderer Chromium
// used; and the memory the page holds (JavaScript heap and the program's WebAssembly memory).
//   node bench/web_figures.mjs [SITE_FOLDER]      (scripts/bench-web builds the site first)
import { readdir, readFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { serveFolder } from '../scripts/serve.mjs';
import { Finger, PHONE, findChromium, firstFrame, launchBrowser, openApp, openPhone, sleep } from '../tests/browser/lib/browser.mjs';
import { ACCEPT_POLICY, NEXT_CARD, NO_ADS, TO_CHOOSE, playOnPage, shot, tap, wait } from '../tests/browser/lib/steps.mjs';

const site = path.resolve(process.argv[2] || 'build/web/site');
const STARTS = 5; // navigations timed for the first frame
const MEASURE_SECONDS = 2; // frame sampling on each illusion
// The illusions in carousel order, named as the built-in tour's screenshots name them.
const TOUR = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'assets', 'tours', 'main.txt');
const ILLUSIONS = [...(await readFile(TOUR, 'utf8')).matchAll(/^screenshot illusion-(\d+)-([\w-]+)\.png$/gm)]
  .sort((a, b) => Number(a[1]) - Number(b[1])).map((m) => m[2]);

const mb = (bytes) => `${(bytes / 1048576).toFixed(2)} MB`;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function downloadSize() {
  console.log(`== download size (${path.relative(process.cwd(), site) || site})`);
  let raw = 0, gzip = 0;
  for (const name of (await readdir(site)).sort()) {
    const bytes = await readFile(path.join(site, name));
    const packed = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gzip += packed;
    console.log(`  ${name.padEnd(22)} ${mb(bytes.length).padStart(9)} raw ${mb(packed).padStart(9)} gzip`);
  }
  console.log(`  total                  ${mb(raw).padStart(9)} raw ${mb(gzip).padStart(9)} gzip (goal: under 4 MB compressed)`);
}

// Navigation to the first drawn frame, on a fresh profile each time (a first visit from a local
// server: no network time, all download, compile and start-up), then once started from the
// service worker's cache.
async function firstFrameTimes(browser, url) {
  console.log('== navigation to the first drawn frame');
  const cold = [];
  for (let i = 0; i < STARTS; i++) {
    const { context, page } = await openPhone(browser);
    await openApp(page, url);
    cold.push(await page.evaluate(() => illusions.firstFrameTime));
    await context.close();
  }
  const { context, page } = await openPhone(browser);
  await openApp(page, url);
  await page.waitForFunction(() => !!navigator.serviceWorker.controller, undefined, { timeout: 60000 });
  const warm = [];
  for (let i = 0; i < STARTS; i++) {
    await page.reload();
    await firstFrame(page);
    warm.push(await page.evaluate(() => illusions.firstFrameTime));
  }
  await context.close();
  const list = (v) => v.map((ms) => ms.toFixed(0)).join(' ');
  console.log(`  first visit:        median ${median(cold).toFixed(0)} ms (${list(cold)}) (goal: under 1500 ms)`);
  console.log(`  from the offline cache: median ${median(warm).toFixed(0)} ms (${list(warm)})`);
}

// The page's frames over `seconds`: the mean and the 95th percentile of the time between frames.
async function sampleFrames(page, seconds) {
  return page.evaluate(async (ms) => {
    const gaps = [];
    let last = null;
    const startFrames = illusions.frames;
    const begun = performance.now();
    await new Promise((resolve) => {
      const tick = (now) => {
        if (last !== null) gaps.push(now - last);
        last = now;
        if (now - begun < ms) requestAnimationFrame(tick);
        else resolve();
      };
      requestAnimationFrame(tick);
    });
    const drawn = illusions.frames - startFrames;
    gaps.sort((a, b) => a - b);
    return { mean: (performance.now() - begun) / Math.max(1, drawn), p95: gaps[Math.floor(gaps.length * 0.95)] ?? 0 };
  }, seconds * 1000);
}

async function memory(page, cdp) {
  await cdp.send('Performance.enable');
  const { metrics } = await cdp.send('Performance.getMetrics');
  const metric = (name) => metrics.find((m) => m.name === name)?.value ?? 0;
  const wasm = await page.evaluate(() => {
    const m = illusions.module;
    return (m.wasmMemory?.buffer ?? m.HEAPU8?.buffer)?.byteLength ?? 0;
  });
  return { heapUsed: metric('JSHeapUsedSize'), heapTotal: metric('JSHeapTotalSize'), wasm };
}

// Each illusion in turn, with no advertisements between the screens ($BROWSER_SHOTS keeps a
// picture of each, to see that it is the one named).
async function illusionFrames(browser, url) {
  const { context, page } = await openPhone(browser);
  await openApp(page, url, `?${NO_ADS.query}`);
  const renderer = await page.evaluate(() => {
    const gl = document.getElementById('canvas').getContext('webgl');
    const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
    return info ? `${gl.getParameter(info.UNMASKED_VENDOR_WEBGL)}, ${gl.getParameter(info.UNMASKED_RENDERER_WEBGL)}` : 'unknown (no WEBGL_debug_renderer_info)';
  });
  const size = await page.evaluate(() => `${document.getElementById('canvas').width} x ${document.getElementById('canvas').height}`);
  console.log(`== frame time of each illusion (viewport ${PHONE.viewport.width} x ${PHONE.viewport.height} at ${PHONE.deviceScaleFactor}, canvas ${size} px)`);
  console.log(`  renderer: ${renderer}`);
  // Past the policy, then the start screen's hidden unlock (its top-left corner held 5 s) opens
  // every card for this run.
  await playOnPage(page, ACCEPT_POLICY);
  await playOnPage(page, [['swipe', 110, 110, 110, 110, 5.5], wait(0.5), ...TO_CHOOSE]);
  const cdp = await context.newCDPSession(page);
  const results = [];
  let peak = { heapUsed: 0, heapTotal: 0, wasm: 0 };
  for (const [index, name] of ILLUSIONS.entries()) {
    if (index > 0) await playOnPage(page, [NEXT_CARD, wait(0.8)]);
    await playOnPage(page, [tap('card'), wait(1.5), shot(`bench-${name}`)]);
    const frames = await sampleFrames(page, MEASURE_SECONDS);
    const used = await memory(page, cdp);
    peak = { heapUsed: Math.max(peak.heapUsed, used.heapUsed), heapTotal: Math.max(peak.heapTotal, used.heapTotal), wasm: Math.max(peak.wasm, used.wasm) };
    results.push({ name, ...frames });
    console.log(`  ${name.padEnd(20)} ${frames.mean.toFixed(1).padStart(6)} ms mean ${frames.p95.toFixed(1).padStart(6)} ms p95`);
    await page.evaluate(() => history.back());
    await sleep(1200);
  }
  const busiest = results.reduce((a, b) => (b.mean > a.mean ? b : a));
  console.log(`  busiest: ${busiest.name}, ${busiest.mean.toFixed(1)} ms a frame (${(1000 / busiest.mean).toFixed(0)} frames a second)`);
  console.log('== memory (the largest seen over the illusions)');
  console.log(`  JavaScript heap: ${mb(peak.heapUsed)} used of ${mb(peak.heapTotal)}`);
  console.log(`  WebAssembly memory: ${mb(peak.wasm)}`);
  console.log(`  together: ${mb(peak.heapTotal + peak.wasm)} (goal: under 128 MB)`);
  if (page.errors.length) console.log(`  page errors: ${page.errors.join('; ')}`);
  await context.close();
}

await downloadSize();
const executable = findChromium();
if (!executable) {
  console.log('no Chromium found: the browser figures need Debian\'s chromium (or CHROMIUM set to a browser)');
  process.exit(0);
}
const server = await serveFolder(site);
const browser = await launchBrowser(executable);
try {
  // WebGL is drawn on the processor (SwiftShader): frame times follow the machine's load.
  console.log(`== browser: ${browser.version()} (headless); load average ${os.loadavg()[0].toFixed(1)} on ${os.cpus().length} cores`);
  await firstFrameTimes(browser, server.url);
  await illusionFrames(browser, server.url);
} finally {
  await browser.close();
  await server.close();
}
