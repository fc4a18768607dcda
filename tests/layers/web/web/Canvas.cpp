// The web folder: the one place emscripten's and the browser's GL headers are allowed.
#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include "base/Base.h"
