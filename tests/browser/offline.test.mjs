// Offline: after one visit the service worker holds the whole app; with the network cut (the
// browser's offline emulation, and the server itself stopped) a reload starts the app and a tap
// on the card shows its illusion.
import { firstFrame, openApp, waitFor } from './lib/browser.mjs';
import { ACCEPT_POLICY, TO_CHOOSE, desktopPictures, playOnPage, shot, tap, wait } from './lib/steps.mjs';
import { COARSE } from './lib/pictures.mjs';
import { SAME_SCENE } from './lib/tolerance.mjs';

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
  const shots = await playOnPage(page, [wait(3.5), ...toIllusion]);
  t.check(failed.length === 0, `requests failed offline: ${failed.join(' ')}`);
  const compare = await t.comparer();
  const { name, distances } = await compare.nearest(shots.illusion, { illusion: reference.illusion, choose: reference.choose }, undefined, COARSE);
  t.log(`offline illusion: ${Object.entries(distances).map(([n, d]) => `${n} ${d.toFixed(2)}`).join(', ')}`);
  // An animated illusion is caught at another phase than the desktop's: compared coarsely, it is
  // nearer the desktop's illusion than the choose screen.
  t.check(name === 'illusion', 'offline, the tap on the card did not show the illusion');
  const choose = await compare.difference(shots.choose, reference.choose);
  t.check(choose <= SAME_SCENE, `offline, the choose screen differs from the desktop's by ${choose.toFixed(2)} > ${SAME_SCENE}`);
}
