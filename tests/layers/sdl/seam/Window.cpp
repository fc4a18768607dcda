// The seam folder: the one place an SDL include is allowed.
#include <SDL.h>

#include "base/Base.h"

int Window() { return SDL_WasInit(0) == 0 ? Base() : 0; }
