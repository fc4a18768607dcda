#pragma once
// A module below the seam naming SDL in its header: refused.
#include <SDL2/SDL_ttf.h>

// #include <SDL.h> in a comment is no include.
inline int Base() { return 1; }
