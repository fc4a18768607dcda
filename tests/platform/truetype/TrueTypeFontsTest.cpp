// The browser's font engine measures and draws text as the desktop's (SDL_ttf) does, so a text
// breaks into the same lines and looks the same in the page.

#include "platform/truetype/TrueTypeFonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/TtfFonts.h"
#include "platform/ui/Font.h"
#include "support/LogCapture.h"

namespace {

namespace TrueTypeFonts = rt::TrueTypeFonts;

// Opens the same font file at the same size in both engines and takes the desktop's result as the
// reference. Line metrics must agree exactly, widths within 2 pixels, and rendered runs in size
// and, on average, in alpha. The last test covers an empty run and missing files, without a
// desktop counterpart.
struct Faces {
  std::unique_ptr<rt::FontFace> ttf, stb;
};

// A failed expectation does not stop the test, so a face may come back null and the caller must
// check both. The two calls share one error text.
Faces Open(const std::string& file, int size) {
  std::string error;
  Faces f{rt::TtfFonts::Engine()->Open(file, size, error), TrueTypeFonts::Engine()->Open(file, size, error)};
  EXPECT_TRUE(f.ttf && f.stb) << file << ": " << error;
  return f;
}

// Latin, Cyrillic and digits, short and long; "AVAWAY Ta Yo" is made of pairs that kerning usually
// pulls together.
const char* kTexts[] = {"Play",
                        "I have read and accept the privacy policy",
                        "Смотреть",
                        "Я прочитал и принимаю политику конфиденциальности",
                        "0123456789 +50",
                        "AVAWAY Ta Yo",
                        "How to look: stare at the centre"};

TEST(TrueTypeFonts, FacesMeasureAsTheDesktopsDo) {
  test::LogCapture log;
  const rt::FontPtr font = rt::Font::Default();
  ASSERT_TRUE(font);
  for (bool bold : {false, true})
    for (int size : {16, 24, 40, 57, 80}) {
      SCOPED_TRACE(::testing::Message() << (bold ? "bold " : "regular ") << size);
      Faces f = Open(font->File(bold), size);
      // Open has already recorded the failure; skipping lets the other sizes still run.
      if (!f.ttf || !f.stb) continue;
      EXPECT_EQ(f.stb->Ascent(), f.ttf->Ascent());
      EXPECT_EQ(f.stb->Descent(), f.ttf->Descent());
      EXPECT_EQ(f.stb->Height(), f.ttf->Height());
      EXPECT_EQ(f.stb->LineSkip(), f.ttf->LineSkip());
      // Hinting rounds an advance now and then the other way: a few pixels over a long line.
      for (const char* text : kTexts) EXPECT_NEAR(f.stb->Width(text), f.ttf->Width(text), 2) << text;
    }
}

// Mean alpha difference (0..255) of the two rasters of `text`, which must have the same size.
double RasterDifference(const std::string& file, int size, const std::string& text) {
  int w = 0, h = 0;
  std::vector<uint8_t> page;
  std::string error;
  EXPECT_TRUE(TrueTypeFonts::Rasterise(file, size, text, w, h, page, error)) << error;
  TTF_Font* font = rt::TtfFonts::Face(file, size);
  SDL_Surface* raw =
      font ? TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
  // In RGBA32 the bytes lie as R, G, B, A on any byte order, so alpha is at offset 3 in both
  // rasters.
  SDL_Surface* desktop = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  SDL_FreeSurface(raw);
  if (!desktop) {
    ADD_FAILURE() << "SDL_ttf cannot render " << text;
    // The largest possible difference, so the caller's limit fails as well.
    return 255;
  }
  EXPECT_EQ(w, desktop->w) << text;
  EXPECT_EQ(h, desktop->h) << text;
  double sum = 0;
  // A size mismatch is recorded above but does not stop the function, so only the area both
  // rasters cover is read.
  const int cw = std::min(w, desktop->w), ch = std::min(h, desktop->h);
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x) {
      // Rows here are packed without padding: with w = 10, the pixel x = 3, y = 2 has its alpha at
      // (2 * 10 + 3) * 4 + 3 = 95.
      const uint8_t a = page[(static_cast<std::size_t>(y) * w + x) * 4 + 3];
      // SDL may pad its rows, so the row step is pitch in bytes, not the width times 4.
      const uint8_t b = static_cast<const uint8_t*>(desktop->pixels)[y * desktop->pitch + x * 4 + 3];
      sum += std::abs(a - b);
    }
  SDL_FreeSurface(desktop);
  // An empty overlap gives 0 instead of a division by zero.
  return cw > 0 && ch > 0 ? sum / (cw * ch) : 0;
}

TEST(TrueTypeFonts, RunsLookAsTheDesktopDrawsThem) {
  test::LogCapture log;
  const rt::FontPtr font = rt::Font::Default();
  ASSERT_TRUE(font);
  for (bool bold : {false, true})
    for (int size : {24, 57}) {
      SCOPED_TRACE(::testing::Message() << (bold ? "bold " : "regular ") << size);
      for (const char* text : {"Play", "Смотреть", "+50"}) {
        // Hinted (the desktop) against unhinted outlines: 2.5 to 9 of 255 on average here.
        EXPECT_LT(RasterDifference(font->File(bold), size, text), 12) << text;
      }
    }
}

TEST(TrueTypeFonts, AnEmptyRunIsEmptyAndAMissingFileSaysSo) {
  test::LogCapture log;
  const rt::FontPtr font = rt::Font::Default();
  ASSERT_TRUE(font);
  // Starting at -1 shows that the 0 checked below was written by the call.
  int w = -1, h = -1;
  std::vector<uint8_t> rgba;
  std::string error;
  ASSERT_TRUE(TrueTypeFonts::Rasterise(font->RegularFile(), 20, "", w, h, rgba, error));
  EXPECT_EQ(w, 0);
  EXPECT_TRUE(rgba.empty());
  EXPECT_FALSE(TrueTypeFonts::Rasterise("no-such-face.ttf", 20, "x", w, h, rgba, error));
  EXPECT_EQ(error, "cannot open the file");
  EXPECT_EQ(TrueTypeFonts::Engine()->Open(font->RegularFile() + ".missing", 20, error), nullptr);
}

}  // namespace
