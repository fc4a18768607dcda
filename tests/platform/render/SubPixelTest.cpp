#include "platform/render/SubPixel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One row of grey texels (value v, opaque), as RGBA.
std::vector<uint8_t> Row(std::initializer_list<uint8_t> values) {
  std::vector<uint8_t> out;
  for (uint8_t v : values) out.insert(out.end(), {v, v, v, 255});
  return out;
}

TEST(SubPixelTest, PicturesLandOnTheirFractionalPlaceWithEdgesCoveredInProportion) {
  struct Case {
    const char* what;
    std::vector<uint8_t> texels;
    float x, width;                // target pixels
    std::vector<int> alpha, grey;  // per target pixel from floor(x)
  };
  const std::vector<Case> cases = {
      {"one texel a quarter pixel in", Row({255}), 0.25f, 1, {191, 64}, {255, 255}},
      {"magnified: bilinear between texel centres",
       Row({0, 255}),
       0,
       4,
       {255, 255, 255, 255},
       {0, 64, 191, 255}},
      {"minified: the texels each pixel covers",
       Row({0, 255, 0, 255}),
       0.5f,
       2,
       {128, 255, 128},
       {0, 128, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int n = static_cast<int>(c.texels.size() / 4);
    rt::SubPixelPicture out;
    ASSERT_TRUE(
        rt::ResampleAt(c.texels.data(), n, {0, 0, n, 1}, {c.x, 0}, {c.width, 1}, {0, 0, 100, 100}, out));
    ASSERT_EQ(out.rect.width, static_cast<int>(c.alpha.size()));
    EXPECT_EQ(out.rect.height, 1);
    for (std::size_t i = 0; i < c.alpha.size(); ++i) {
      EXPECT_NEAR(out.rgba[i * 4 + 3], c.alpha[i], 1) << "pixel " << i;
      EXPECT_NEAR(out.rgba[i * 4], c.grey[i], 1) << "pixel " << i;
    }
  }
}

TEST(SubPixelTest, OnlyThePartInsideTheClipIsMadeAndNothingOutsideIt) {
  const std::vector<uint8_t> texels = Row({10, 20, 30, 40, 50, 60, 70, 80});
  rt::SubPixelPicture out;
  ASSERT_TRUE(rt::ResampleAt(texels.data(), 8, {0, 0, 8, 1}, {-3.5f, 0}, {8, 1}, {0, 0, 2, 1}, out));
  EXPECT_EQ(out.rect.x, 0);
  EXPECT_EQ(out.rect.width, 2);
  EXPECT_NEAR(out.rgba[0], 45, 1);  // pixel 0 centred between texels 3 (40) and 4 (50)
  EXPECT_FALSE(rt::ResampleAt(texels.data(), 8, {0, 0, 8, 1}, {50, 0}, {8, 1}, {0, 0, 2, 1}, out));
  EXPECT_TRUE(out.rgba.empty());
  EXPECT_FALSE(rt::ResampleAt(texels.data(), 8, {0, 0, 8, 1}, {0, 0}, {0, 1}, {0, 0, 2, 1}, out));
}

}  // namespace
