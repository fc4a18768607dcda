// A browser without WebGL, or without WebAssembly, gets a page that says so in words instead of
// a blank or broken app. Chromium turns WebGL off by a flag; WebAssembly it always has, so that
// case removes it from the page before the page's scripts run.
import { sleep } from './lib/browser.mjs';

const CASES = [
  { name: 'no WebGL', flags: ['--disable-3d-apis'], words: 'needs WebGL' },
  { name: 'no WebAssembly', flags: [], before: () => { delete globalThis.WebAssembly; }, words: 'needs WebAssembly' },
];

export default async function missing(t) {
  for (const row of CASES) {
    const browser = await t.launchOther(row.flags);
    const { page } = await t.phone({}, browser);
    if (row.before) await page.addInitScript(row.before);
    await page.goto(t.siteUrl);
    await page.waitForFunction(() => document.getElementById('problem').hidden === false, undefined, { timeout: 30000 })
      .catch(() => { throw new Error(`${row.name}: no message shown`); });
    await sleep(500);
    const shown = await page.evaluate(() => ({
      text: document.getElementById('problem').innerText,
      loading: !document.getElementById('loading').hidden,
      frames: globalThis.illusions?.frames ?? 0,
    }));
    t.log(`${row.name}: ${shown.text.replace(/\s+/g, ' ')}`);
    t.check(shown.text.includes(row.words), `${row.name}: the message does not say what is missing: ${shown.text}`);
    t.check(!shown.loading && shown.frames === 0, `${row.name}: the app went on loading or drawing`);
  }
}
