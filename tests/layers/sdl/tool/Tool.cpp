// A file of no module, including SDL in quotes: refused too, the whole tree is checked.
#include "SDL_mixer.h"

int Tool() { return 0; }
