// A picture sliding by half a pixel a frame moves half a pixel every frame on the headless
// (software) renderer, and comes to rest on whole pixels again.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/sdl/SdlDisplay.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFixture.h"

namespace {

constexpr int kWidth = 108, kHeight = 192;  // this target shows 10 canvas units a pixel
constexpr float kUnitsPerPixel = 10;
constexpr int kRow = 96;

class SlidingPictureTest : public test::UiFixture {
 protected:
  void SetUp() override {
    std::string error;
    display_ = rt::SdlDisplay::Open({rt::DisplayOptions::Mode::Headless, kWidth, kHeight}, error);
    ASSERT_TRUE(display_) << error;
    display_->Attach(world());
    camera().backgroundColor = rt::Color::Black();
  }
  void TearDown() override { display_.reset(); }

  // The brightness-weighted centre of row kRow, in pixels, and whether every pixel of the row is
  // either dark or fully lit (a picture on whole pixels).
  struct Row {
    double centre = 0;
    bool crisp = true;
  };
  Row Measure() {
    std::vector<uint32_t> pixels;
    EXPECT_TRUE(display_->ReadPixels(pixels));
    Row row;
    double sum = 0, moment = 0;
    for (int x = 0; x < kWidth; ++x) {
      const double v = static_cast<double>((pixels[static_cast<std::size_t>(kRow) * kWidth + x] >> 8) & 0xFF);
      sum += v;
      moment += v * (x + 0.5);
      if (v > 2 && v < 253) row.crisp = false;
    }
    row.centre = sum > 0 ? moment / sum : 0;
    return row;
  }

  std::unique_ptr<rt::SdlDisplay> display_;
};

TEST_F(SlidingPictureTest, HalfAPixelAFrameAdvancesEvenlyAndRestsOnWholePixels) {
  // A plain fill, and a picture whose texels are magnified (2 texels over 20 pixels).
  auto green = rt::Sprites::FromPixels("green", 2, 2, test::MakePixels(2, 2, [](int, int) {
                                         return std::array<uint8_t, 4>{0, 255, 0, 255};
                                       }));
  for (const bool textured : {false, true}) {
    SCOPED_TRACE(textured ? "picture" : "fill");
    rt::UiRect& rect =
        rt::UiBuilder::CreateRect(canvasObject(), textured ? "Picture" : "Fill", {200, 400}, {0, 0});
    rt::Image& image = rect.Owner().AddComponent<rt::Image>();
    image.color = textured ? rt::Color::White() : rt::Color(0, 1, 0, 1);
    if (textured) image.sprite = green;
    Step(1.0 / 60);
    double before = Measure().centre;
    for (int frame = 1; frame <= 12; ++frame) {
      rect.SetAnchoredPosition({frame * 0.5f * kUnitsPerPixel, 0});
      Step(1.0 / 60);
      const double now = Measure().centre;
      EXPECT_NEAR(now - before, 0.5, 0.02) << "frame " << frame;
      // The draw list itself carries the fractional place, for every backend.
      EXPECT_FLOAT_EQ(display_->LastDrawList().commands.back().dstMin.x, kWidth / 2.0f - 10 + frame * 0.5f);
      before = now;
    }
    Step(1.0 / 60);  // at rest, 6 px from where it started (on a half pixel before snapping)
    const Row rest = Measure();
    EXPECT_TRUE(rest.crisp);
    EXPECT_NEAR(rest.centre, kWidth / 2.0 + 6, 0.51);
    rect.Owner().Destroy();
    Step(1.0 / 60);
  }
}

}  // namespace
