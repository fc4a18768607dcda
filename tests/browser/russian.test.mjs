// A browser whose language is Russian (navigator.language "ru-RU") gets the Russian texts: the
// policy popup and the start screen are nearer the desktop's Russian pictures than its English
// ones, and the page's own words are Russian too.
import { openApp } from './lib/browser.mjs';
import { desktopPictures, playOnPage, shot, tap, wait } from './lib/steps.mjs';

// Where the texts are: the policy popup's panel, the start screen's title and buttons.
const TEXTS = { policy: { x: 80, y: 340, width: 920, height: 1240 }, start: { x: 0, y: 150, width: 1080, height: 1560 } };

export default async function russian(t) {
  const steps = [wait(2), shot('policy'), tap('accept'), wait(0.4), tap('yes'), wait(3.5), shot('start')];
  const ru = await desktopPictures(t, steps, { args: ['--lang', 'ru'] });
  const en = await desktopPictures(t, steps, { args: ['--lang', 'en'] });
  const { page } = await t.phone({ locale: 'ru-RU' });
  t.check((await page.evaluate(() => navigator.language)) === 'ru-RU', 'the context did not set navigator.language');
  await openApp(page, t.siteUrl);
  t.check((await page.evaluate(() => document.documentElement.lang)) === 'ru', 'the page did not take the Russian language');
  const shots = await playOnPage(page, steps);
  const compare = await t.comparer();
  for (const [name, region] of Object.entries(TEXTS)) {
    const toRu = await compare.difference(shots[name], ru[name], region);
    const toEn = await compare.difference(shots[name], en[name], region);
    t.log(`${name}: to Russian ${toRu.toFixed(2)}, to English ${toEn.toFixed(2)}`);
    t.check(toRu < toEn, `the ${name} texts are nearer the English ones (${toEn.toFixed(2)}) than the Russian (${toRu.toFixed(2)})`);
  }
}
