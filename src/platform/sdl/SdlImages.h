#pragma once
// SDL_image behind the sprites: the decoder Sprites::DecodePng reads image files with.

#include <cstdint>
#include <string>
#include <vector>

namespace rt::SdlImages {

// An image file (PNG, and whatever else SDL_image reads) as RGBA pixels, straight alpha, top row
// first; false with `error` set. A Sprites::ImageDecoder.
bool Decode(const std::string& file, int& width, int& height, std::vector<uint8_t>& rgba, std::string& error);

}  // namespace rt::SdlImages
