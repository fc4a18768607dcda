// What a user does, written once and played twice: with a finger on the page, and as a script of
// the desktop program (README's script language) that makes the reference pictures. Points are
// scene units of the 1080 x 1920 portrait, as in the scripts.
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Finger, screenshotScene, sleep } from './browser.mjs';
import { desktopShots } from './pictures.mjs';

// Where things are on the main scene (the centres the scripts' `tap NAME` would use).
export const AT = {
  accept: [540, 1280], // the policy popup's tick
  yes: [540, 1460], // its accept button, shown once ticked
  play: [540, 1230], // the start screen's play button
  card: [540, 1230], // the centred card's button on the choose screen
  notice: [540, 1390], // "I understand" on the safety notice before the first illusion
  timer: [870, 1363], // the countdown switch
  speed15: [665, 1497], // the speed track at 1.5x
  addCoins: [1000, 110], // "+" beside the coin balance (top right)
  adsYes: [350, 1160], // the reward popup's yes
};
// A slow swipe to the left, one card on: the carousel's next card comes to the centre.
export const NEXT_CARD = ['swipe', 800, 550, 344, 550, 1.5];

// No advertisement fills (the "offline" ads profile): nothing comes between the screens and no
// banner lies over the pictures. The page's query and the desktop program's flags for it.
export const NO_ADS = {
  query: 'ads=ads/offline.json',
  args: ['--ads', path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..', '..', 'assets', 'ads', 'offline.json')],
};

export const tap = (name) => ['tap', ...AT[name]];
export const wait = (seconds) => ['wait', seconds];
export const shot = (name) => ['shot', name];
export const back = () => ['back'];

// The first start's policy gate, accepted, and the loading overlay over.
export const ACCEPT_POLICY = [wait(2), tap('accept'), wait(0.4), tap('yes'), wait(3.5)];
// From the start screen to the choose screen, its entrance over.
export const TO_CHOOSE = [tap('play'), wait(1.5)];

// The steps as a desktop script.
export function toScript(steps) {
  return steps.map(([kind, ...a]) => {
    switch (kind) {
      case 'tap': return `tap ${a[0]} ${a[1]}`;
      case 'swipe': return `drag ${a[0]} ${a[1]} to ${a[2]} ${a[3]} over ${a[4]}`;
      case 'wait': return `wait ${a[0]}`;
      case 'shot': return `screenshot ${a[0]}.png`;
      case 'back': return 'back';
      default: throw new Error(`unknown step ${kind}`);
    }
  }).join('\n') + '\n';
}

// The reference pictures: the steps run by the desktop program, by shot name.
export async function desktopPictures(t, steps, options) {
  const files = await desktopShots(t.desktop, toScript(steps), options);
  return Object.fromEntries(Object.entries(files).map(([file, png]) => [file.replace(/\.png$/, ''), png]));
}

// The steps done on the page as a user would: touch taps and swipes, the browser's Back; the
// pictures it shows, by shot name (also written to $BROWSER_SHOTS, when set, to look at).
export async function playOnPage(page, steps) {
  const finger = await Finger.on(page);
  const shots = {};
  for (const [kind, ...a] of steps) {
    switch (kind) {
      case 'tap': await finger.tap(a[0], a[1]); break;
      case 'swipe': await finger.swipe(...a); break;
      case 'wait': await sleep(a[0] * 1000); break;
      case 'shot':
        shots[a[0]] = await screenshotScene(page);
        if (process.env.BROWSER_SHOTS) {
          mkdirSync(process.env.BROWSER_SHOTS, { recursive: true });
          writeFileSync(path.join(process.env.BROWSER_SHOTS, `${a[0]}.png`), shots[a[0]]);
        }
        break;
      case 'back': await page.evaluate(() => history.back()); break;
      default: throw new Error(`unknown step ${kind}`);
    }
  }
  return shots;
}
