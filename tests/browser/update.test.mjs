// A new build served where the app was installed: on the next start the browser finds the new
// service worker, which caches the new build under a cache of its own, takes over and drops the
// old cache; the page offers a reload, and a tap on it runs the new build.
import { execFile } from 'node:child_process';
import { appendFile, cp, mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { Finger, firstFrame, openApp, waitFor } from './lib/browser.mjs';

const run = promisify(execFile);
const SOURCE = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
const MARK = '// a later build';

const cacheNames = (page) => page.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith('illusions-')));

export default async function update(t) {
  const folder = await mkdtemp(path.join(os.tmpdir(), 'illusions-update-'));
  const site = path.join(folder, 'site'), pageFiles = path.join(folder, 'web');
  let server = null;
  try {
    await cp(t.site, site, { recursive: true });
    server = await t.serveFolder(site);
    const { page } = await t.phone();
    await openApp(page, server.url);
    await waitFor(page, 'the service worker to control the page', () => !!navigator.serviceWorker.controller, undefined, 60000);
    const [first] = await cacheNames(page);
    t.check(!!first, 'the first visit made no cache');
    t.check(await page.evaluate(() => document.getElementById('update').hidden), 'a first visit offered an update');

    // The next build: one page file changed, the site finished as the build does.
    await cp(path.join(SOURCE, 'web'), pageFiles, { recursive: true });
    await appendFile(path.join(pageFiles, 'page.js'), `${MARK}\n`);
    await run('cmake', [`-DPAGE=${pageFiles}`, `-DSITE=${site}`, '-P', path.join(SOURCE, 'cmake', 'web_site.cmake')]);

    await page.reload();
    await firstFrame(page);
    await waitFor(page, 'the offer to reload', () => document.getElementById('update').hidden === false, undefined, 60000);
    const after = await cacheNames(page);
    t.log(`caches: before ${first}, after ${after.join(' ')}`);
    t.check(after.length === 1 && after[0] !== first, `the new build did not replace the cache ${first} (now: ${after.join(' ')})`);

    const finger = await Finger.on(page);
    const box = await page.evaluate(() => {
      const r = document.getElementById('update-reload').getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    });
    await Promise.all([page.waitForNavigation(), finger.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [box] })
      .then(() => finger.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] }))]);
    await firstFrame(page);
    const script = await page.evaluate(async () => (await fetch('page.js')).text());
    t.check(script.includes(MARK), 'after the reload the page still runs the old build');
  } finally {
    await server?.close();
    await rm(folder, { recursive: true, force: true });
  }
}
