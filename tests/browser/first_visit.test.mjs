// First visit: the privacy-policy popup holds the app (its picture stands still) until touch taps
// tick the acceptance and press accept; then the start screen comes.
import { openApp } from './lib/browser.mjs';
import { desktopPictures, playOnPage, shot, tap, wait } from './lib/steps.mjs';
import { SAME_SCENE, STILL } from './lib/tolerance.mjs';

export default async function firstVisit(t) {
  const steps = [
    wait(2), shot('policy'), wait(0.8), shot('policy-later'),
    tap('accept'), wait(0.4), shot('ticked'),
    tap('yes'), wait(3.5), shot('start'),
  ];
  const reference = await desktopPictures(t, steps);
  const { page } = await t.phone();
  await openApp(page, t.siteUrl);
  const shots = await playOnPage(page, steps);
  const compare = await t.comparer();

  const held = await compare.difference(shots.policy, shots['policy-later']);
  t.log(`policy popup, 0.8 s apart: ${held.toFixed(2)}`);
  t.check(held <= STILL, `the app moved behind the policy popup (difference ${held.toFixed(2)} > ${STILL})`);
  for (const [name, others] of [['policy', ['ticked', 'start']], ['ticked', ['policy', 'start']], ['start', ['policy', 'ticked']]]) {
    const candidates = Object.fromEntries([name, ...others].map((n) => [n, reference[n]]));
    const { name: nearest, distances } = await compare.nearest(shots[name], candidates);
    t.log(`${name}: ${JSON.stringify(distances, (k, v) => (typeof v === 'number' ? Number(v.toFixed(2)) : v))}`);
    t.check(nearest === name, `the page shows "${nearest}" where the desktop shows "${name}"`);
    t.check(distances[name] <= SAME_SCENE, `"${name}" differs from the desktop's by ${distances[name].toFixed(2)} > ${SAME_SCENE}`);
  }
}
