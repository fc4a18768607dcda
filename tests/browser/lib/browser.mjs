// The system Chromium, headless, at a phone's viewport, driven over the DevTools protocol
// (playwright-core, which downloads no browser). Every page records its errors: a page error or a
// console error fails the test that opened it.
import { accessSync, constants } from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

// The phone the tests and figures use: a 412 x 915 viewport at device pixel ratio 2.625, touch.
export const PHONE = {
  viewport: { width: 412, height: 915 },
  deviceScaleFactor: 2.625,
  isMobile: true,
  hasTouch: true,
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0.0.0 Mobile Safari/537.36',
};

// The scene's canvas: a 1080 x 1920 portrait, letterboxed into the page's canvas box.
export const SCENE = { width: 1080, height: 1920 };

// The browser: $CHROMIUM (a path or a name on PATH), else the first of the usual names on PATH;
// null when there is none. A $CHROMIUM that names nothing runnable is an error, not an absence.
export function findChromium() {
  const executable = (file) => {
    try {
      accessSync(file, constants.X_OK);
      return true;
    } catch {
      return false;
    }
  };
  const onPath = (name) => (name.includes('/') ? [name] : (process.env.PATH || '').split(path.delimiter).filter(Boolean).map((dir) => path.join(dir, name)));
  if (process.env.CHROMIUM) {
    const found = onPath(process.env.CHROMIUM).find(executable);
    if (!found) throw new Error(`CHROMIUM=${process.env.CHROMIUM} is not a program that can run`);
    return found;
  }
  for (const name of ['chromium', 'chromium-browser', 'google-chrome-stable', 'google-chrome']) {
    const found = onPath(name).find(executable);
    if (found) return found;
  }
  return null;
}

// A fresh browser: a new, empty profile every launch. WebGL is drawn by SwiftShader, so no GPU is
// needed; the background services are off so nothing reaches for the network.
export async function launchBrowser(executablePath, extraArgs = []) {
  const isRoot = process.getuid?.() === 0;
  return chromium.launch({
    executablePath,
    headless: true,
    // Chromium refuses to start as root with its sandbox; a normal user keeps it.
    chromiumSandbox: !isRoot,
    args: [
      '--use-angle=swiftshader',
      '--enable-unsafe-swiftshader',
      '--ignore-gpu-blocklist',
      '--disable-background-networking',
      '--disable-component-update',
      '--no-first-run',
      '--disable-sync',
      ...(isRoot ? ['--no-sandbox'] : []),
      ...extraArgs,
    ],
  });
}

// A phone-sized context (locale sets navigator.language) and its page, with the page's errors
// gathered in page.errors.
export async function openPhone(browser, { locale = 'en-US' } = {}) {
  const context = await browser.newContext({ ...PHONE, locale });
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') page.errors.push(`console error: ${message.text()}`);
  });
  return { context, page };
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Waits for the page's condition `fn(arg)` (a function run in the page) or fails naming `what`.
export async function waitFor(page, what, fn, arg, timeout = 30000) {
  try {
    return await page.waitForFunction(fn, arg, { timeout, polling: 100 });
  } catch (error) {
    throw new Error(`timed out after ${timeout / 1000} s waiting for ${what}${error.message.includes('Timeout') ? '' : `: ${error.message}`}`);
  }
}

// Waits for the app's first drawn frame after a navigation or a reload.
export async function firstFrame(page) {
  await waitFor(page, 'the first drawn frame', () => globalThis.illusions?.frames > 0, undefined, 60000);
}

// Opens the site at `query` (for example "?lang=ru") and waits for the app's first drawn frame.
export async function openApp(page, siteUrl, query = '') {
  await page.goto(new URL(query, siteUrl).href);
  await firstFrame(page);
}

// The rectangle, in CSS pixels of the page, where the scene is drawn: the canvas box letterboxed
// to the scene's aspect.
export async function sceneBox(page) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
  const scale = Math.min(box.width / SCENE.width, box.height / SCENE.height);
  const width = SCENE.width * scale, height = SCENE.height * scale;
  return { x: box.x + (box.width - width) / 2, y: box.y + (box.height - height) / 2, width, height, scale };
}

// Touch input at scene points (x from the left, y from the top of the 1080 x 1920 scene), as a
// finger gives it: separate touch events over real time, through the DevTools protocol.
export class Finger {
  static async on(page) {
    const finger = new Finger();
    finger.page = page;
    finger.cdp = await page.context().newCDPSession(page);
    return finger;
  }

  async point(x, y) {
    const box = await sceneBox(this.page);
    return { x: box.x + x * box.scale, y: box.y + y * box.scale };
  }

  async tap(x, y, holdMs = 90) {
    const p = await this.point(x, y);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [p] });
    await sleep(holdMs);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  // A swipe from one scene point to another over `seconds`, one move about every 16 ms.
  async swipe(x1, y1, x2, y2, seconds = 0.3) {
    const a = await this.point(x1, y1), b = await this.point(x2, y2);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [a] });
    const steps = Math.max(2, Math.round((seconds * 1000) / 16));
    const started = Date.now();
    for (let i = 1; i <= steps; i++) {
      const t = i / steps;
      await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t }] });
      const due = started + t * seconds * 1000;
      if (due > Date.now()) await sleep(due - Date.now());
    }
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
}

// A PNG of what the page shows of the scene (the letterboxed rectangle, at device pixels).
export async function screenshotScene(page) {
  const box = await sceneBox(page);
  return page.screenshot({ clip: { x: box.x, y: box.y, width: box.width, height: box.height } });
}
