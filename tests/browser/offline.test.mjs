// Offline: after one visit the service worker holds the whole app; with the network cut (the
// browser's offline emulation, and the server itself stopped) a reload starts the app and a tap
// on the card shows its illusion.
import { firstFrame, openApp, waitFor } from './lib/browser.mjs';
import { ACCEPT_POLICY, TO_CHOOSE, desktopPictures, playOnPage, shot, tap, wait } from './lib/steps.mjs';
import { SAME_SCENE } from './lib/tolerance.mjs';

const CAROUSEL = { x: 0, y: 380, width: 1080, height: 900 };

export default async function offline(t) {
  const toIllusion = [...TO_CHOOSE, shot('choose'), tap('card'), wait(1.5), shot('illusion')];
  const reference = await desktopPictures(t, [...ACCEPT_POLICY, ...toIllusion]);
  const { context, page } = await t.phone();
  await openApp(page, t.siteUrl);
  await waitFor(page, 'the service worker to control the page', () => !!navigator.serviceWorker.controller, undefined, 60000);
  await playOnPage(page, ACCEPT_POLICY);

  await t.server.close();
  await context.setOffline(true);
  const failed = [];
  page.on('requestfailed', (request) => failed.push(request.url()));
  await page.reload();
  await firstFrame(page);
  const shots = await playOnPage(page, [wait(2), ...toIllusion]);
  t.check(failed.length === 0, `requests failed offline: ${failed.join(' ')}`);
  const compare = await t.comparer();
  const { name, distances } = await compare.nearest(shots.illusion, { illusion: reference.illusion, choose: reference.choose }, CAROUSEL);
  t.log(`offline illusion: ${Object.entries(distances).map(([n, d]) => `${n} ${d.toFixed(2)}`).join(', ')}`);
  t.check(name === 'illusion', 'offline, the tap on the card did not show the illusion');
  t.check(distances.illusion <= SAME_SCENE, `the offline illusion differs from the desktop's by ${distances.illusion.toFixed(2)} > ${SAME_SCENE}`);
}
