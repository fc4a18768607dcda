#pragma once
// Writes a looping animation, frames of 0x00RRGGBB pixels (as Display::ReadPixels gives them), to a
// file chosen by its extension:
//
//   .webp  animated WebP (libwebp), lossless: every grey and edge as drawn, small for flat pictures
//   .gif   animated GIF (giflib), each frame after the first only the rectangle that changed; one palette of
//   at most 256 colours for the whole loop: every grey
//          the frames hold keeps its own entry first (the luminance steps an illusion lives on), the
//          other colours share what is left
//   a folder (an existing one, or a path ending in '/'): PNG frames frame-0000.png, frame-0001.png...
//
// A file is written under a temporary name beside it and renamed into place when complete, so a
// failure (a full disk, say) leaves no half-written file and an earlier file whole. Errors are one
// line: what failed and the file.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace rt {

struct Animation {
  int width = 0, height = 0;
  double frameSeconds = 1.0 / 30;                  // each frame's time on screen
  std::vector<std::vector<std::uint32_t>> frames;  // width x height each, top row first
};

enum class AnimationFormat { WebP, Gif, PngFrames, Unknown };

// The format `path` asks for: by extension, or PNG frames for a folder.
AnimationFormat AnimationFormatOf(const std::filesystem::path& path);

// Writes `animation` (at least one frame) to `path`; false with `error` set.
bool WriteAnimation(const std::filesystem::path& path, const Animation& animation, std::string& error);

}  // namespace rt
