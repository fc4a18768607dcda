// A swipe moves the carousel one card on; a tap opens that card's illusion (past the safety notice
// of a first illusion), which moves; the browser's Back returns to the choose screen. No
// advertisements (lib/steps.mjs, NO_ADS), so the screen after Back is the choose screen whatever
// the interstitial gate does.
import { openApp } from './lib/browser.mjs';
import { ACCEPT_POLICY, NEXT_CARD, NO_ADS, TO_CHOOSE, back, desktopPictures, playOnPage, shot, tap, wait } from './lib/steps.mjs';
import { COARSE } from './lib/pictures.mjs';
import { MOVING, SAME_SCENE } from './lib/tolerance.mjs';

// The carousel and its centred card, in scene units.
const CAROUSEL = { x: 0, y: 380, width: 1080, height: 900 };

export default async function carousel(t) {
  const start = [...ACCEPT_POLICY, ...TO_CHOOSE];
  const steps = [
    ...start, shot('card-0'), NEXT_CARD, wait(0.8), shot('card-1'),
    tap('card'), wait(1.5), tap('notice'), wait(0.5), shot('illusion'), wait(0.5), shot('illusion-later'),
    back(), wait(1.2), shot('back'),
  ];
  const reference = {
    ...(await desktopPictures(t, steps, { args: NO_ADS.args })),
    ...(await desktopPictures(t, [...start, NEXT_CARD, wait(0.8), NEXT_CARD, wait(0.8), shot('card-2')], { args: NO_ADS.args })),
  };
  const { page } = await t.phone();
  await openApp(page, t.siteUrl, `?${NO_ADS.query}`);
  const shots = await playOnPage(page, steps);
  const compare = await t.comparer();
  const expectNearest = async (name, candidates, region, size) => {
    const { name: nearest, distances } = await compare.nearest(shots[name], Object.fromEntries(candidates.map((n) => [n, reference[n]])), region, size);
    t.log(`${name}: ${Object.entries(distances).map(([n, d]) => `${n} ${d.toFixed(2)}`).join(', ')}`);
    t.check(nearest === name, `the page shows "${nearest}" where the desktop shows "${name}"`);
    return distances[name];
  };

  await expectNearest('card-0', ['card-0', 'card-1', 'card-2'], CAROUSEL);
  const moved = await expectNearest('card-1', ['card-0', 'card-1', 'card-2'], CAROUSEL);
  t.check(moved <= SAME_SCENE, `after one swipe the carousel differs from the desktop's by ${moved.toFixed(2)} > ${SAME_SCENE}`);
  // The animated illusion, coarsely: nearer the desktop's illusion than the choose screen.
  await expectNearest('illusion', ['illusion', 'card-1'], undefined, COARSE);
  const motion = await compare.difference(shots.illusion, shots['illusion-later']);
  const desktopMotion = await compare.difference(reference.illusion, reference['illusion-later']);
  t.log(`illusion 0.5 s apart: page ${motion.toFixed(2)}, desktop ${desktopMotion.toFixed(2)}`);
  t.check(motion >= MOVING, `the illusion stood still: pictures 0.5 s apart differ by ${motion.toFixed(2)} < ${MOVING}`);
  const returned = await expectNearest('back', ['back', 'illusion'], CAROUSEL);
  t.check(returned <= SAME_SCENE, `after Back the choose screen differs from the desktop's by ${returned.toFixed(2)} > ${SAME_SCENE}`);
}
