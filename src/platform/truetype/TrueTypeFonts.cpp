#include "platform/truetype/TrueTypeFonts.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <utility>

// The implementation lives in this file alone.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace rt {

namespace {

// A face file's bytes and stb's index of them (which points into the bytes).
struct FontFile {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
};

// Read once, kept for the process: faces point into them.
const FontFile* LoadFile(const std::string& file, std::string& error) {
  static auto* files = new std::map<std::string, std::unique_ptr<FontFile>>;
  if (auto it = files->find(file); it != files->end()) return it->second.get();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open the file";
    return nullptr;
  }
  auto font = std::make_unique<FontFile>();
  font->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  const int offset = stbtt_GetFontOffsetForIndex(font->bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&font->info, font->bytes.data(), offset)) {
    error = "not a TrueType font";
    return nullptr;
  }
  return files->emplace(file, std::move(font)).first->second.get();
}

// The next code point of `s` from `i` (advanced past it); U+FFFD for a malformed sequence.
int NextCodePoint(std::string_view s, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  const int extra = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : -1;
  if (extra < 0 || i + extra > s.size()) return 0xfffd;
  int cp = lead & (0x3f >> extra);
  for (int k = 0; k < extra; ++k) {
    if ((byte(i) & 0xc0) != 0x80) return 0xfffd;
    cp = (cp << 6) | (byte(i++) & 0x3f);
  }
  return cp;
}

class TrueTypeFace final : public FontFace {
 public:
  TrueTypeFace(const FontFile& font, int size) : FontFace(size, MetricsOf(font, size)), font_(font) {
    scale_ = stbtt_ScaleForMappingEmToPixels(&font_.info, static_cast<float>(size));
  }

  int Width(std::string_view utf8) const override {
    const Extent e = Measure(utf8);
    return e.max - e.min;
  }

  // How far a line reaches: from its leftmost ink or pen (at most 0) to its rightmost ink or pen.
  struct Extent {
    int min = 0, max = 0;
  };
  Extent Measure(std::string_view utf8) const {
    Extent e;
    ForEachGlyph(utf8, [&](int glyph, int pen, int advance) {
      int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      stbtt_GetGlyphBitmapBox(&font_.info, glyph, scale_, scale_, &x0, &y0, &x1, &y1);
      if (x1 > x0) e.min = std::min(e.min, pen + x0);
      e.max = std::max({e.max, pen + advance, x1 > x0 ? pen + x1 : 0});
    });
    return e;
  }

  // f(glyph, pen x, advance) for each glyph of a line, pens on whole pixels (no kerning, as the
  // desktop's engine sets text).
  template <class F>
  void ForEachGlyph(std::string_view utf8, F&& f) const {
    int pen = 0;
    for (std::size_t i = 0; i < utf8.size();) {
      const int glyph = stbtt_FindGlyphIndex(&font_.info, NextCodePoint(utf8, i));
      int advance = 0, bearing = 0;
      stbtt_GetGlyphHMetrics(&font_.info, glyph, &advance, &bearing);
      const int pixels = static_cast<int>(std::lround(static_cast<float>(advance) * scale_));
      f(glyph, pen, pixels);
      pen += pixels;
    }
  }

  const FontFile& File() const { return font_; }
  float Scale() const { return scale_; }

 private:
  static Metrics MetricsOf(const FontFile& font, int size) {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font.info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForMappingEmToPixels(&font.info, static_cast<float>(size));
    auto up = [&](int units) { return static_cast<int>(std::ceil(static_cast<float>(units) * scale)); };
    return {.ascent = up(ascent),
            .descent = up(descent),
            .height = up(ascent - descent),
            .lineSkip = up(ascent - descent + gap)};
  }

  const FontFile& font_;
  float scale_ = 1;
};

// Faces by (file, size), kept for the process like the files.
const TrueTypeFace* OpenFace(const std::string& file, int size, std::string& error) {
  static auto* faces = new std::map<std::pair<std::string, int>, std::unique_ptr<TrueTypeFace>>;
  const auto key = std::make_pair(file, size);
  if (auto it = faces->find(key); it != faces->end()) return it->second.get();
  const FontFile* font = LoadFile(file, error);
  if (!font) return nullptr;
  return faces->emplace(key, std::make_unique<TrueTypeFace>(*font, size)).first->second.get();
}

class TrueTypeEngine final : public FontEngine {
 public:
  std::unique_ptr<FontFace> Open(const std::string& file, int size, std::string& error) override {
    const FontFile* font = LoadFile(file, error);
    return font ? std::make_unique<TrueTypeFace>(*font, size) : nullptr;
  }
};

}  // namespace

std::shared_ptr<FontEngine> TrueTypeFonts::Engine() { return std::make_shared<TrueTypeEngine>(); }

bool TrueTypeFonts::Rasterise(const std::string& file, int size, std::string_view utf8, int& width,
                              int& height, std::vector<uint8_t>& rgba, std::string& error) {
  const TrueTypeFace* face = OpenFace(file, size, error);
  if (!face) return false;
  const auto extent = face->Measure(utf8);
  width = extent.max - extent.min;
  height = face->Height();
  std::vector<uint8_t> coverage(static_cast<std::size_t>(width) * height, 0);
  const stbtt_fontinfo& info = face->File().info;
  const float scale = face->Scale();
  std::vector<uint8_t> glyphPixels;
  face->ForEachGlyph(utf8, [&](int glyph, int pen, int) {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return;
    glyphPixels.assign(static_cast<std::size_t>(w) * h, 0);
    stbtt_MakeGlyphBitmap(&info, glyphPixels.data(), w, h, w, scale, scale, glyph);
    // Overlapping glyphs add up, as coverage of one line does.
    for (int row = 0; row < h; ++row) {
      const int y = face->Ascent() + y0 + row;
      if (y < 0 || y >= height) continue;
      for (int col = 0; col < w; ++col) {
        const int x = pen + x0 + col - extent.min;
        if (x < 0 || x >= width) continue;
        uint8_t& out = coverage[static_cast<std::size_t>(y) * width + x];
        out = static_cast<uint8_t>(std::min(255, out + glyphPixels[static_cast<std::size_t>(row) * w + col]));
      }
    }
  });
  rgba.assign(coverage.size() * 4, 255);
  for (std::size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
  return true;
}

}  // namespace rt
