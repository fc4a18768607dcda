#pragma once
// TrueType faces read and rasterised with stb_truetype: the font engine of the browser build, where
// there is no SDL_ttf. Measures and rasters follow SDL_ttf's (the desktop's) so that text layout
// breaks lines where the desktop does and a text run looks the same: the face at `size` has `size`
// pixels to the em; ascent, descent, height and line skip are the hhea values scaled and rounded
// up; each glyph advances by its advance rounded to whole pixels, unkerned (SDL_ttf sets DejaVu
// without kerning); a line reaches as far as its ink where a glyph's ink passes its advance; and a
// run's raster is Width() x Height() with the baseline Ascent() pixels from its top.
//
// A face file is read once and kept for the process, like the faces opened from it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Font.h"

namespace rt::TrueTypeFonts {

// FontFace::Get's engine over stb_truetype.
std::shared_ptr<FontEngine> Engine();

// `utf8` on one line in the face of `file` at `size`: white pixels whose alpha is the glyphs'
// coverage, RGBA, top row first. False with `error` set when the face cannot be opened; an empty
// text is a 0-wide raster.
bool Rasterise(const std::string& file, int size, std::string_view utf8, int& width, int& height,
               std::vector<uint8_t>& rgba, std::string& error);

}  // namespace rt::TrueTypeFonts
