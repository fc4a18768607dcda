#pragma once
// SDL_ttf behind the fonts: the engine FontFace::Get opens faces with, and the faces the renderer
// backend rasterises text runs with. Both go through one cache, so a face file at a size is opened
// once; faces stay open for the whole process. The library starts on first use.

#include <SDL_ttf.h>

#include <memory>
#include <string>

#include "platform/ui/Font.h"

namespace rt::TtfFonts {

// The face of `file` at `size` pixels, opened once and kept for the process; nullptr with `error`
// set when it cannot be opened.
TTF_Font* Open(const std::string& file, int size, std::string& error);
// The same, with the error logged as one line instead of returned.
TTF_Font* Face(const std::string& file, int size);

// FontFace::Get's engine over those faces.
std::shared_ptr<FontEngine> Engine();

}  // namespace rt::TtfFonts
