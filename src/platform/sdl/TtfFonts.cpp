#include "platform/sdl/TtfFonts.h"

#include <map>
#include <utility>

#include "platform/core/Log.h"

namespace rt {
namespace {

class TtfFontFace final : public FontFace {
 public:
  TtfFontFace(TTF_Font* font, int size) : FontFace(size, MetricsOf(font)), font_(font) {}

  int Width(std::string_view utf8) const override {
    if (utf8.empty()) return 0;
    int w = 0, h = 0;
    const std::string s(utf8);
    if (TTF_SizeUTF8(font_, s.c_str(), &w, &h) != 0) return 0;
    return w;
  }

 private:
  static Metrics MetricsOf(TTF_Font* font) {
    return {.ascent = TTF_FontAscent(font),
            .descent = TTF_FontDescent(font),
            .height = TTF_FontHeight(font),
            .lineSkip = TTF_FontLineSkip(font)};
  }

  TTF_Font* font_;  // owned by the cache below
};

class TtfEngine final : public FontEngine {
 public:
  std::unique_ptr<FontFace> Open(const std::string& file, int size, std::string& error) override {
    TTF_Font* font = TtfFonts::Open(file, size, error);
    return font ? std::make_unique<TtfFontFace>(font, size) : nullptr;
  }
};

}  // namespace

TTF_Font* TtfFonts::Open(const std::string& file, int size, std::string& error) {
  // Kept for the whole process (never reset): faces are immutable and text layout holds them.
  static auto* fonts = new std::map<std::pair<std::string, int>, TTF_Font*>;
  const auto key = std::make_pair(file, size);
  if (auto it = fonts->find(key); it != fonts->end()) return it->second;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    error = fmt::format("cannot start the font engine: {}", TTF_GetError());
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFont(file.c_str(), size);
  if (!font) {
    error = TTF_GetError();
    return nullptr;
  }
  return fonts->emplace(key, font).first->second;
}

TTF_Font* TtfFonts::Face(const std::string& file, int size) {
  std::string error;
  TTF_Font* font = Open(file, size, error);
  if (!font) Log::Error("font file {} at size {}: {}", file, size, error);
  return font;
}

std::shared_ptr<FontEngine> TtfFonts::Engine() { return std::make_shared<TtfEngine>(); }

}  // namespace rt
