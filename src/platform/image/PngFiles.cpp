#include "platform/image/PngFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <fmt/format.h>

// The implementation lives in this file alone; PNG is the one format the assets use.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_FAILURE_USERMSG
#include <stb_image.h>

namespace rt {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
struct PixelsFree {
  void operator()(stbi_uc* p) const { stbi_image_free(p); }
};

}  // namespace

bool PngFiles::Decode(const std::string& file, int& width, int& height, std::vector<uint8_t>& rgba,
                      std::string& error) {
  std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
  if (!in) {
    error = fmt::format("cannot open the file ({})", std::strerror(errno));
    return false;
  }
  // The signature and the IHDR chunk that must follow it: its first 8 bytes are the size.
  unsigned char head[24];
  if (std::fread(head, 1, sizeof head, in.get()) != sizeof head ||
      std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) {
    error = "not a PNG image (no PNG signature and header)";
    return false;
  }
  auto be32 = [](const unsigned char* p) {
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
  };
  const uint32_t sideX = be32(head + 16), sideY = be32(head + 20);
  if (sideX > kMaxSide || sideY > kMaxSide) {
    error =
        fmt::format("the image is {} x {} pixels, over the bound of {} on a side", sideX, sideY, kMaxSide);
    return false;
  }
  std::rewind(in.get());
  int w = 0, h = 0, channels = 0;
  std::unique_ptr<stbi_uc, PixelsFree> pixels(stbi_load_from_file(in.get(), &w, &h, &channels, 4));
  if (!pixels) {
    error = fmt::format("not a readable PNG image ({})", stbi_failure_reason());
    return false;
  }
  width = w;
  height = h;
  rgba.assign(pixels.get(), pixels.get() + static_cast<std::size_t>(w) * h * 4);
  return true;
}

}  // namespace rt
