#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cmath>
#include <filesystem>

#include "platform/sdl/SdlDisplay.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/UiGroup.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * w + x) * 4]; }
};

Picture ReadPng(const std::string& file) {
  Picture p;
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (!loaded) return p;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  p.w = s->w;
  p.h = s->h;
  p.rgba.resize(static_cast<std::size_t>(p.w) * p.h * 4);
  for (int y = 0; y < p.h; ++y)
    std::memcpy(&p.rgba[static_cast<std::size_t>(y) * p.w * 4],
                static_cast<uint8_t*>(s->pixels) + y * s->pitch, static_cast<std::size_t>(p.w) * 4);
  SDL_FreeSurface(s);
  return p;
}

class ScreenshotTest : public test::UiFixture {
 protected:
  void Open(int w, int h) {
    std::string error;
    display_ = rt::SdlDisplay::Open({rt::DisplayOptions::Mode::Headless, w, h}, error);
    ASSERT_TRUE(display_) << error;
    display_->Attach(world());
  }
  ~ScreenshotTest() override { display_.reset(); }

  rt::Image& AddImage(rt::SceneObject& parent, const std::string& name, glm::vec2 size, glm::vec2 at,
                      rt::Color c) {
    rt::UiRect& r = rt::UiBuilder::CreateRect(parent, name, size, at);
    rt::Image& image = r.Owner().AddComponent<rt::Image>();
    image.color = c;
    return image;
  }

  // The fixture UI: one of each kind of drawing.
  void BuildFixture() {
    camera().backgroundColor = rt::Color::FromHex(0x202040);
    // A bordered panel sprite: a white 8-pixel frame around a grey middle.
    rt::Sprite::Settings sliced;
    sliced.border = {8, 8, 8, 8};
    auto frame =
        rt::Sprites::FromPixels("frame", 24, 24,
                                test::MakePixels(24, 24,
                                                 [](int x, int y) {
                                                   const bool edge = x < 8 || y < 8 || x >= 16 || y >= 16;
                                                   return edge ? std::array<uint8_t, 4>{255, 255, 255, 255}
                                                               : std::array<uint8_t, 4>{90, 90, 90, 255};
                                                 }),
                                rt::Texture::Readable::No, sliced);
    auto checker = rt::Sprites::FromPixels("checker", 8, 8, test::MakePixels(8, 8, [](int x, int y) {
                                             return (x / 4 + y / 4) % 2
                                                        ? std::array<uint8_t, 4>{40, 200, 80, 255}
                                                        : std::array<uint8_t, 4>{250, 250, 250, 255};
                                           }));

    rt::Image& panel = AddImage(canvasObject(), "Panel", {900, 600}, {0, 500}, rt::Color::White());
    panel.sprite = frame;
    panel.type = rt::Image::Type::Sliced;

    rt::Image& dial =
        AddImage(canvasObject(), "Dial", {400, 400}, {-250, -100}, rt::Color::FromHex(0xff9020));
    dial.type = rt::Image::Type::Filled;
    dial.SetFillAmount(0.6f);

    rt::Image& bar = AddImage(canvasObject(), "Bar", {800, 60}, {0, -500}, rt::Color::FromHex(0x30c0ff));
    bar.type = rt::Image::Type::Filled;
    bar.fillMethod = rt::Image::FillMethod::Horizontal;
    bar.fillOrigin = rt::Image::FillOrigin::Left;
    bar.SetFillAmount(0.4f);

    rt::Image& turned = AddImage(canvasObject(), "Turned", {300, 300}, {250, -100}, rt::Color::White());
    turned.sprite = checker;
    turned.GetTransform().SetLocalEulerAngles({0, 0, 30});

    rt::UiRect& faded = rt::UiBuilder::CreateRect(canvasObject(), "Faded", {400, 200}, {0, -750});
    faded.Owner().AddComponent<rt::UiGroup>().SetAlpha(0.5f);
    AddImage(faded.Owner(), "Red", {400, 200}, {0, 0}, rt::Color(1, 0, 0, 1));

    rt::UiRect& label = rt::UiBuilder::CreateRect(canvasObject(), "Label", {1000, 300}, {0, 500});
    rt::Text& text = label.Owner().AddComponent<rt::Text>();
    text.fontSize = 90;
    text.alignment = rt::TextAnchor::MiddleCenter;
    text.color = rt::Color::FromHex(0x101010);
    text.SetText("Привет, <b>мир</b>!");
  }

  std::unique_ptr<rt::SdlDisplay> display_;
};

TEST_F(ScreenshotTest, FixtureUiMatchesTheReferencePicture) {
  Open(216, 384);
  BuildFixture();
  Step(0.016);
  const fs::path out = fs::temp_directory_path() / ("ui_fixture_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(display_->SaveScreenshot(out.string()));
  const fs::path reference = fs::path(ILLUSIONS_SOURCE_DIR) / "tests/data/ui_fixture.png";
  if (std::getenv("ILLUSIONS_UPDATE_GOLDEN")) {
    fs::copy_file(out, reference, fs::copy_options::overwrite_existing);
    GTEST_SKIP() << "reference picture written: " << reference;
  }
  const Picture got = ReadPng(out.string()), want = ReadPng(reference.string());
  fs::remove(out);
  ASSERT_EQ(want.w, 216) << "reference picture missing or of another size: " << reference;
  ASSERT_EQ(got.w, want.w);
  ASSERT_EQ(got.h, want.h);
  // Small differences from the font rasteriser's version are allowed; layout or colour faults are not.
  int differing = 0;
  for (int y = 0; y < got.h; ++y)
    for (int x = 0; x < got.w; ++x) {
      int d = 0;
      for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(got.At(x, y)[c] - want.At(x, y)[c]));
      EXPECT_EQ(got.At(x, y)[3], 255);  // an opaque picture
      differing += d > 24;
    }
  EXPECT_LE(differing, got.w * got.h / 500) << "pixels differing from " << reference;

  // Spot checks that say what the picture must show, independent of the reference.
  auto expectPixel = [&](int x, int y, std::array<int, 3> rgb, const char* what) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(got.At(x, y)[c], rgb[c], 3) << what << " at " << x << "," << y;
  };
  // Canvas (x, y) is at (108 + x / 5, 192 - y / 5) on this 216 x 384 target.
  expectPixel(2, 2, {0x20, 0x20, 0x40}, "camera background");
  expectPixel(108, 342, {(255 + 0x20) / 2, 0x20 / 2, 0x40 / 2}, "red under a group of alpha 0.5");
  expectPixel(60, 292, {0x30, 0xc0, 0xff}, "filled bar, inside its 40%");
  expectPixel(120, 292, {0x20, 0x20, 0x40}, "filled bar, beyond its 40%");
  expectPixel(40, 50, {90, 90, 90}, "sliced panel, centre");
  expectPixel(18, 50, {255, 255, 255}, "sliced panel, left border");
}

TEST_F(ScreenshotTest, WideTargetIsLetterboxedWithBlackBars) {
  Open(400, 300);
  AddImage(canvasObject(), "Full", {1080, 1920}, {0, 0}, rt::Color(0, 1, 0, 1));
  Step(0.016);
  const fs::path out = fs::temp_directory_path() / ("letterbox_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(display_->SaveScreenshot(out.string()));
  const Picture got = ReadPng(out.string());
  fs::remove(out);
  ASSERT_EQ(got.w, 400);
  const float viewW = 300 * 1080.0f / 1920;  // 168.75 wide, centred
  const int left = static_cast<int>(std::ceil((400 - viewW) / 2)),
            right = static_cast<int>((400 + viewW) / 2) - 1;
  EXPECT_EQ(got.At(left - 2, 150)[1], 0);
  EXPECT_EQ(got.At(left + 1, 150)[1], 255);
  EXPECT_EQ(got.At(right - 1, 150)[1], 255);
  EXPECT_EQ(got.At(right + 2, 150)[1], 0);
}

TEST_F(ScreenshotTest, TextIsRasterisedOnceAndReleasedWhenUnused) {
  Open(108, 192);
  rt::UiRect& label = rt::UiBuilder::CreateRect(canvasObject(), "Label", {1000, 200});
  rt::Text& text = label.Owner().AddComponent<rt::Text>();
  text.fontSize = 60;
  text.SetText("one <b>two</b>");
  for (int i = 0; i < 5; ++i) Step(0.016);
  EXPECT_EQ(display_->GetRenderer().TextRasterisations(), 2u);  // two runs, five frames
  text.SetText("three");
  Step(0.016);
  EXPECT_EQ(display_->GetRenderer().TextRasterisations(), 3u);
  for (uint64_t i = 0; i < rt::SdlRenderer::kTextUnusedFrames + 40; ++i) Step(0.016);
  EXPECT_EQ(display_->GetRenderer().TextRasterCount(), 1u);  // only "three" is kept
}

TEST_F(ScreenshotTest, PictureReachingPastTheScreenKeepsItsPlaceAndScale) {
  // 16 columns of texels, 8 green then 8 blue, each texel 20 target pixels wide and the picture
  // centred: the copy is cut to what the screen shows, and the seam stays at the screen's centre.
  Open(108, 192);
  auto halves = rt::Sprites::FromPixels(
      "halves", 16, 4, test::MakePixels(16, 4, [](int x, int) {
        return x < 8 ? std::array<uint8_t, 4>{0, 255, 0, 255} : std::array<uint8_t, 4>{0, 0, 255, 255};
      }));
  const float texel = 20 * 10;  // canvas units: this target shows 10 units a pixel
  rt::Image& zoomed = AddImage(canvasObject(), "Zoomed", {16 * texel, 4 * texel}, {0, 0}, rt::Color::White());
  zoomed.sprite = halves;
  Step(0.016);
  std::vector<uint32_t> pixels;
  ASSERT_TRUE(display_->ReadPixels(pixels));
  ASSERT_EQ(pixels.size(), 108u * 192u);
  auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y) * 108 + x] & 0xFFFFFF; };
  for (int y : {60, 96, 130}) {
    EXPECT_EQ(at(1, y), 0x00FF00u);
    EXPECT_EQ(at(54 - 15, y), 0x00FF00u);  // a texel's width from the seam: no blending yet
    EXPECT_EQ(at(54 + 15, y), 0x0000FFu);
    EXPECT_EQ(at(106, y), 0x0000FFu);
  }
}

TEST_F(ScreenshotTest, ScreenshotToAnUnwritablePlaceFailsWithAnError) {
  Open(54, 96);
  EXPECT_FALSE(display_->SaveScreenshot((fs::temp_directory_path() / "no-such-dir/x.png").string()));
  EXPECT_TRUE(log.TakeError("cannot write the file"));
}

}  // namespace
