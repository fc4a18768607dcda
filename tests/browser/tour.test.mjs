// The built-in tour runs in the page (the script runner reached from the query string): its
// expectations hold, and each of its screenshots is near the desktop program's own screenshot of
// the same moment of the same tour, made in this run.
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { waitFor } from './lib/browser.mjs';
import { desktopShots } from './lib/pictures.mjs';
import { TOUR } from './lib/tolerance.mjs';

const TOUR_FILE = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', 'assets', 'tours', 'main.txt');

export default async function tour(t) {
  const desktop = await desktopShots(t.desktop, await readFile(TOUR_FILE, 'utf8'));
  const { page } = await t.phone();
  await page.goto(new URL('?script=tours/main.txt', t.siteUrl).href);
  await waitFor(page, 'the end of the tour', () => ['passed', 'failed'].includes(globalThis.illusions?.script?.status), undefined, 400000);
  const script = await page.evaluate(() => ({ status: illusions.script.status, failure: illusions.script.failure, screenshots: illusions.script.screenshots }));
  t.check(script.status === 'passed', `the tour failed in the page: ${script.failure}`);

  const compare = await t.comparer();
  const names = Object.keys(desktop).sort();
  const pageNames = script.screenshots.map((file) => path.posix.basename(file)).sort();
  t.check(JSON.stringify(pageNames) === JSON.stringify(names), `the page wrote ${pageNames.join(' ')}; the desktop ${names.join(' ')}`);
  const over = [];
  let worst = 0, sum = 0;
  for (const file of script.screenshots) {
    const name = path.posix.basename(file);
    const png = Buffer.from(await page.evaluate((f) => Array.from(illusions.module.FS.readFile(f)), file));
    const d = await compare.difference(png, desktop[name]);
    worst = Math.max(worst, d);
    sum += d;
    t.log(`${name}: ${d.toFixed(2)}`);
    if (d > TOUR) over.push(`${name} ${d.toFixed(2)}`);
  }
  t.log(`${names.length} screenshots: mean ${(sum / names.length).toFixed(2)}, worst ${worst.toFixed(2)} (tolerance ${TOUR})`);
  t.check(over.length === 0, `screenshots farther than ${TOUR} from the desktop's: ${over.join(', ')}`);
}
