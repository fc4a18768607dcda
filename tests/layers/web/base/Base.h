#pragma once
// A module below the web folder naming the browser's GL in its header: refused.
#include "GLES2/gl2.h"
