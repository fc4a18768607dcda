#pragma once
// The image decoder of every platform (a Sprites::ImageDecoder): PNG files read by stb_image, whose
// errors come back as one message, never printed by a library of their own.

#include <cstdint>
#include <string>
#include <vector>

namespace rt::PngFiles {

// The largest picture decoded: a side of at most 8192 pixels, so at most 64 M pixels (256 MB of
// RGBA). A larger one is refused from its header, before its pixels take any memory.
inline constexpr int kMaxSide = 8192;

// A PNG file as RGBA pixels, straight alpha, top row first (width * height * 4 bytes); false with
// `error` set (what is wrong with the file; the caller names the file).
bool Decode(const std::string& file, int& width, int& height, std::vector<uint8_t>& rgba, std::string& error);

}  // namespace rt::PngFiles
