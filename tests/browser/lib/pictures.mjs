// Pictures to compare: the page's screenshots against the desktop program's own, made in the same
// run. The two rasterisers differ (WebGL on SwiftShader, SDL's software renderer), so pictures
// are compared scaled down, as a mean absolute difference per colour channel (0 to 255).
import { execFile } from 'node:child_process';
import { mkdtemp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { SCENE } from './browser.mjs';

const run = promisify(execFile);

// Pictures are compared at a quarter of the scene's size, 270 x 480; an animated illusion at a
// fortieth, 27 x 48, where its fine pattern averages out whatever its phase and the layout stays.
export const FINE = { width: SCENE.width / 4, height: SCENE.height / 4 };
export const COARSE = { width: SCENE.width / 40, height: SCENE.height / 40 };
const WHOLE = { x: 0, y: 0, width: SCENE.width, height: SCENE.height };

// Decodes and compares PNGs in a page of its own (the browser's decoder and scaler).
export class Comparer {
  static async open(browser) {
    const comparer = new Comparer();
    comparer.context = await browser.newContext();
    comparer.page = await comparer.context.newPage();
    return comparer;
  }

  // The mean absolute difference per channel of two PNGs (Buffers), both scaled to `size` (FINE or
  // COARSE); `region` ({x, y, width, height} in scene units) limits it to part of the scene.
  async difference(a, b, region = WHOLE, size = FINE) {
    return this.page.evaluate(async ({ a, b, size, region, scene }) => {
      const decode = async (base64) => createImageBitmap(await (await fetch(`data:image/png;base64,${base64}`)).blob());
      const pixels = (image) => {
        const canvas = new OffscreenCanvas(size.width, size.height);
        const g = canvas.getContext('2d');
        g.imageSmoothingEnabled = true;
        g.imageSmoothingQuality = 'high';
        g.drawImage(image, 0, 0, size.width, size.height);
        return g.getImageData(0, 0, size.width, size.height).data;
      };
      const [pa, pb] = (await Promise.all([decode(a), decode(b)])).map(pixels);
      const k = size.width / scene.width;
      const x0 = Math.max(0, Math.floor(region.x * k)), y0 = Math.max(0, Math.floor(region.y * k));
      const x1 = Math.min(size.width, Math.ceil((region.x + region.width) * k));
      const y1 = Math.min(size.height, Math.ceil((region.y + region.height) * k));
      let sum = 0, count = 0;
      for (let y = y0; y < y1; y++) {
        for (let x = x0; x < x1; x++) {
          const i = (y * size.width + x) * 4;
          sum += Math.abs(pa[i] - pb[i]) + Math.abs(pa[i + 1] - pb[i + 1]) + Math.abs(pa[i + 2] - pb[i + 2]);
          count += 3;
        }
      }
      return count ? sum / count : 0;
    }, { a: a.toString('base64'), b: b.toString('base64'), size, region, scene: SCENE });
  }

  // The name in `references` (name -> PNG) whose picture is nearest to `shot`, with every distance.
  async nearest(shot, references, region = WHOLE, size = FINE) {
    const distances = {};
    for (const [name, reference] of Object.entries(references)) distances[name] = await this.difference(shot, reference, region, size);
    const name = Object.keys(distances).reduce((best, n) => (distances[n] < distances[best] ? n : best));
    return { name, distances };
  }
}

// Runs the desktop program headless on `script` (its text) in a folder of its own, with a fresh
// store unless `dataDir` names one; returns the PNGs the script wrote, by file name.
export async function desktopShots(binary, script, { args = [], dataDir = null } = {}) {
  const folder = await mkdtemp(path.join(os.tmpdir(), 'illusions-desktop-'));
  try {
    const store = dataDir ?? path.join(folder, 'store');
    await writeFile(path.join(folder, 'script.txt'), script);
    try {
      await run(binary, ['--headless', '--data-dir', store, '--script', 'script.txt', ...args], { cwd: folder, maxBuffer: 1 << 24 });
    } catch (error) {
      throw new Error(`desktop run failed: ${(error.stderr || error.message).trim()}`);
    }
    const shots = {};
    for (const name of await readdir(folder)) {
      if (name.endsWith('.png')) shots[name] = await readFile(path.join(folder, name));
    }
    return shots;
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
}
