// How far the page's pictures may be from the desktop's, as a mean absolute difference per colour
// channel (0 to 255) at a quarter of the scene's size (lib/pictures.mjs). Measured on this machine's
// Chromium (WebGL on SwiftShader) against the desktop's software renderer; the figures are in
// docs/web.md.
export const SAME_SCENE = 10; // the same screen at rest, drawn by the two rasterisers
export const STILL = 1; // one page's picture of a paused app, twice
export const MOVING = 2; // at least this between two pictures of an animated illusion 0.5 s apart
export const TOUR = 12; // a tour screenshot against the desktop's (animated illusions included)
