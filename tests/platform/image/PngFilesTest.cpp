#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/ui/Sprite.h"
#include "support/AudioFiles.h"
#include "support/LogCapture.h"

namespace {

void Put32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xffffffffu;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutChunk(std::string& png, const char* type, const std::string& data) {
  Put32(png, static_cast<uint32_t>(data.size()));
  const std::string body = type + data;
  png += body;
  Put32(png, Crc32(body));
}

// A zlib stream of `n` zero bytes (n >= 1) in one fixed-Huffman block: a literal zero, then copies
// of 258 bytes at distance 1, then literal zeros for the rest. 13 bits per 258 bytes, so a picture
// of many megapixels fits in a few hundred kilobytes, as a hostile file can.
std::string ZlibZeros(uint64_t n) {
  std::string out = "\x78\x01";
  uint32_t acc = 0;
  int bits = 0;
  auto put = [&](uint32_t value, int count) {  // LSB first
    acc |= value << bits;
    bits += count;
    while (bits >= 8) {
      out += static_cast<char>(acc & 0xff);
      acc >>= 8;
      bits -= 8;
    }
  };
  auto code = [&](uint32_t value, int count) {  // Huffman codes go most significant bit first
    for (int i = count - 1; i >= 0; --i) put((value >> i) & 1, 1);
  };
  put(1, 1);  // the final block
  put(1, 2);  // fixed Huffman codes
  code(0x30, 8);
  for (uint64_t i = 0; i < (n - 1) / 258; ++i) {
    code(0xc5, 8);  // length 258
    code(0, 5);     // distance 1
  }
  for (uint64_t i = 0; i < (n - 1) % 258; ++i) code(0x30, 8);
  code(0, 7);  // end of block
  if (bits > 0) put(0, 8 - bits);
  Put32(out, static_cast<uint32_t>((n % 65521) << 16 | 1));  // Adler-32 of zeros: a = 1, b = n
  return out;
}

// A black 1-bit greyscale PNG whose header says width x height; its data holds every row, or, for a
// file whose header lies about its size, one byte.
std::string BlackPng(uint32_t width, uint32_t height, bool complete = true) {
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  Put32(header, width);
  Put32(header, height);
  header += std::string("\x01\x00\x00\x00\x00", 5);  // depth 1, greyscale, no interlace
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", ZlibZeros(complete ? uint64_t{height} * (1 + (width + 7) / 8) : 1));
  PutChunk(png, "IEND", "");
  return png;
}

// The highest resident memory of this process while `run` runs, above what it held before.
long PeakGrowthKb(const std::function<void()>& run) {
  auto read = [](const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
      if (line.starts_with(field)) return std::stol(line.substr(line.find(':') + 1));
    return -1L;
  };
  std::ofstream("/proc/self/clear_refs") << "5";  // resets the peak to the present
  const long before = read("VmRSS");
  run();
  return read("VmHWM") - before;
}

// What the process writes to its standard error while `run` runs (a library printing its own
// warnings would show here).
std::string StderrDuring(const std::function<void()>& run, const std::filesystem::path& file) {
  std::fflush(stderr);
  const int saved = dup(2);
  std::FILE* capture = std::fopen(file.c_str(), "w+");
  dup2(fileno(capture), 2);
  run();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::fclose(capture);
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PngFilesTest : public testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    const auto file = dir_.path / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
  }
  test::TempDir dir_;
};

TEST_F(PngFilesTest, OversizedAndBrokenImagesAreRefusedWithOneLineAndNothingFromTheLibrary) {
  const std::string lying = BlackPng(100000, 100000, false);
  EXPECT_LE(lying.size(), 80u);  // a tiny file that claims 10 G pixels
  const std::string good = BlackPng(9, 2);
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;  // empty: decodes
  };
  const Case cases[] = {
      {"lying", lying, "the image is 100000 x 100000 pixels, over the bound of 8192 on a side"},
      {"wide", BlackPng(20000, 20000), "the image is 20000 x 20000 pixels, over the bound"},
      {"one_over", BlackPng(8193, 1), "the image is 8193 x 1 pixels, over the bound"},
      {"at_bound", BlackPng(8192, 1), ""},
      {"not_png", "GIF89a, not a PNG at all", "not a PNG image (no PNG signature and header)"},
      {"no_header", "\x89PNG\r\n\x1a\n", "not a PNG image"},
      {"truncated", good.substr(0, good.size() - 20), "not a readable PNG image"},
      {"empty", "", "not a PNG image"},
      {"corrupt", good.substr(0, 40) + std::string(20, 'x') + good.substr(60), "not a readable PNG image"},
  };
  test::LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Write(std::string(c.name) + ".png", c.bytes);
    std::string error;
    std::shared_ptr<const rt::Texture> texture;
    const std::string printed =
        StderrDuring([&] { texture = rt::Sprites::DecodePng(file, rt::Texture::Readable::Yes, error); },
                     dir_.path / "stderr");
    EXPECT_EQ(printed, "");
    if (*c.error == '\0') {
      ASSERT_TRUE(texture) << error;
      EXPECT_EQ(texture->Width(), 8192);
      EXPECT_EQ(texture->Rgba()[0], 0);
      EXPECT_EQ(texture->Rgba()[3], 255);
    } else {
      EXPECT_FALSE(texture);
      EXPECT_TRUE(error.starts_with(c.error)) << error;
      EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
  }
  std::string error;
  EXPECT_FALSE(rt::Sprites::DecodePng((dir_.path / "none.png").string(), rt::Texture::Readable::Yes, error));
  EXPECT_EQ(error, "cannot open the file (No such file or directory)");
}

TEST_F(PngFilesTest, AnOversizedImageIsRefusedBeforeItsPixelsTakeMemory) {
  for (uint32_t side : {100000u, 20000u}) {
    SCOPED_TRACE(side);
    const std::string file = Write("big.png", BlackPng(side, side, side == 20000));
    std::string error;
    const long growth =
        PeakGrowthKb([&] { EXPECT_FALSE(rt::Sprites::DecodePng(file, rt::Texture::Readable::Yes, error)); });
    EXPECT_LT(growth, 16 * 1024) << "kB";  // decoded, the 20000 one would take 1.6 GB
  }
}

TEST_F(PngFilesTest, ABadSpriteImageIsOneErrorLineNamingTheFile) {
  const std::string file = Write("bad.png", BlackPng(30000, 2));
  Write("broken.png", "\x89PNG\r\n\x1a\n garbage");
  test::LogCapture log;
  const std::string printed = StderrDuring(
      [&] {
        rt::Assets::SetDir(dir_.path.string());
        EXPECT_EQ(rt::Sprites::Load("bad"), nullptr);
        EXPECT_EQ(rt::Sprites::Load("broken"), nullptr);
      },
      dir_.path / "stderr");
  EXPECT_EQ(printed, "");
  EXPECT_TRUE(log.TakeError("sprite \"bad\": cannot read " + file + ": the image is 30000 x 2 pixels"));
  EXPECT_TRUE(log.TakeError("sprite \"broken\": cannot read " + (dir_.path / "broken.png").string() +
                            ": not a PNG image"));
  EXPECT_EQ(log.Lines().size(), 0u);
}

}  // namespace
