// How far the page's pictures may be from the desktop's, as a mean absolute difference per colour
// channel (0 to 255) at a quarter of the scene's size (lib/pictures.mjs). Measured on headless
// Chromium 156 (WebGL on SwiftShader) against the desktop's software renderer; docs/web.md has
// the figures. A wrong screen is 40 or more away.
export const SAME_SCENE = 10; // the same screen at rest, drawn by the two rasterisers (seen: 2.4 to 7.0)
export const STILL = 1; // one page's picture of a paused app, twice (seen: 0)
export const MOVING = 2; // at least this between two pictures of an animated illusion 0.5 s apart (seen: 30 to 70)
export const TOUR = 8; // a tour screenshot against the desktop's, same moment (seen: mean 1.7, worst 5.4)
