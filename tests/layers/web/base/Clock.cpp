// A module below the web folder calling emscripten: refused.
#include <emscripten.h>

#include "base/Base.h"

// #include <emscripten/html5.h> in a comment is no include.
