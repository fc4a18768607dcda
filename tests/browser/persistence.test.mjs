// Options, coins and an unlocked card survive a reload of the page. In test mode rewards come
// without advertisements: one earns 50 coins, one unlocks the third card (an advertisement's
// padlock). No advertisements (lib/steps.mjs, NO_ADS).
import { mkdtemp, rm } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { firstFrame, openApp } from './lib/browser.mjs';
import { ACCEPT_POLICY, NEXT_CARD, NO_ADS, TO_CHOOSE, desktopPictures, playOnPage, shot, tap, wait } from './lib/steps.mjs';

// The parts of the choose screen that show what was kept, in scene units.
const REGIONS = {
  options: { x: 0, y: 1290, width: 1080, height: 250 },
  coins: { x: 760, y: 60, width: 300, height: 100 },
  padlock: { x: 720, y: 330, width: 140, height: 140 }, // the centred card's badge
};

const toThirdCard = [NEXT_CARD, wait(0.6), NEXT_CARD, wait(1)];
const FIRST_RUN = [
  ...ACCEPT_POLICY, ...TO_CHOOSE, tap('timer'), tap('speed15'), wait(0.5),
  tap('addCoins'), wait(0.5), tap('adsYes'), wait(1.5), ...toThirdCard, tap('card'), wait(0.5), tap('adsYes'), wait(1.5), shot('unlocked'),
];
const QUERY = `?test-mode&${NO_ADS.query}`;
const ARGS = ['--test-mode', ...NO_ADS.args];
// After the reload: no policy popup, the loading overlay, then the choose screen at that card.
const AFTER_RELOAD = [wait(2), ...TO_CHOOSE, ...toThirdCard, shot('kept')];

export default async function persistence(t) {
  const store = await mkdtemp(path.join(os.tmpdir(), 'illusions-store-'));
  let kept, fresh;
  try {
    await desktopPictures(t, FIRST_RUN, { args: ARGS, dataDir: store });
    ({ kept } = await desktopPictures(t, AFTER_RELOAD, { args: ARGS, dataDir: store }));
    ({ kept: fresh } = await desktopPictures(t, [...ACCEPT_POLICY, ...AFTER_RELOAD.slice(1)], { args: ARGS }));
  } finally {
    await rm(store, { recursive: true, force: true });
  }

  const { page } = await t.phone();
  await openApp(page, t.siteUrl, QUERY);
  await playOnPage(page, FIRST_RUN);
  await page.reload();
  await firstFrame(page);
  const shots = await playOnPage(page, AFTER_RELOAD);
  const compare = await t.comparer();
  for (const [name, region] of Object.entries(REGIONS)) {
    const toKept = await compare.difference(shots.kept, kept, region);
    const toFresh = await compare.difference(shots.kept, fresh, region);
    t.log(`${name}: to the kept state ${toKept.toFixed(2)}, to a fresh start ${toFresh.toFixed(2)}`);
    t.check(toKept < toFresh, `after the reload the ${name} look like a fresh start (${toFresh.toFixed(2)}) more than the kept state (${toKept.toFixed(2)})`);
  }
}
