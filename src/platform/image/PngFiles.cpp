#include "platform/image/PngFiles.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include <fmt/format.h>

// The implementation lives in this file alone; PNG is the one format the assets use.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#define STBI_FAILURE_USERMSG
#define STBI_NO_STDIO
#include <stb_image.h>

namespace rt {
namespace {

// Past this a file cannot be a picture within the bound (8192 x 8192 RGBA, stored uncompressed, is
// 256 MB), and it is refused before it is read.
constexpr std::uintmax_t kMaxFileBytes = 320u * 1024 * 1024;

uint32_t BigEndian32(const unsigned char* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

// stb_image copies an empty IDAT chunk's zero bytes from a null pointer (memcpy(NULL, p, 0),
// undefined behaviour however harmless); such a chunk carries nothing and is dropped beforehand.
void DropEmptyDataChunks(std::string& png) {
  std::size_t at = 8;
  while (at + 12 <= png.size()) {
    const auto* chunk = reinterpret_cast<const unsigned char*>(png.data() + at);
    const uint32_t length = BigEndian32(chunk);
    if (length == 0 && std::memcmp(chunk + 4, "IDAT", 4) == 0) {
      png.erase(at, 12);
      continue;
    }
    if (length > png.size() - at - 12) return;  // a truncated chunk: stb reports it
    at += 12 + length;
  }
}

struct PixelsFree {
  void operator()(stbi_uc* p) const { stbi_image_free(p); }
};

}  // namespace

bool PngFiles::Decode(const std::string& file, int& width, int& height, std::vector<uint8_t>& rgba,
                      std::string& error) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  std::ifstream in(file, std::ios::binary);
  if (ec || !in) {
    error = fmt::format("cannot open the file ({})", ec ? ec.message() : std::strerror(errno));
    return false;
  }
  if (size > kMaxFileBytes) {
    error = fmt::format("the file is {} MB, more than any image within the bound", size / (1024 * 1024));
    return false;
  }
  std::string png(size, '\0');
  in.read(png.data(), static_cast<std::streamsize>(size));
  png.resize(static_cast<std::size_t>(in.gcount()));
  // The signature and the IHDR chunk that must follow it: its first 8 bytes are the size.
  const auto* head = reinterpret_cast<const unsigned char*>(png.data());
  if (png.size() < 24 || std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) != 0 ||
      std::memcmp(head + 12, "IHDR", 4) != 0) {
    error = "not a PNG image (no PNG signature and header)";
    return false;
  }
  const uint32_t sideX = BigEndian32(head + 16), sideY = BigEndian32(head + 20);
  if (sideX > kMaxSide || sideY > kMaxSide) {
    error =
        fmt::format("the image is {} x {} pixels, over the bound of {} on a side", sideX, sideY, kMaxSide);
    return false;
  }
  DropEmptyDataChunks(png);
  int w = 0, h = 0, channels = 0;
  std::unique_ptr<stbi_uc, PixelsFree> pixels(stbi_load_from_memory(
      reinterpret_cast<const stbi_uc*>(png.data()), static_cast<int>(png.size()), &w, &h, &channels, 4));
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
