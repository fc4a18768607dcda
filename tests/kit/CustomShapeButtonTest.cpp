#include "kit/CustomShapeButton.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/InputFixture.h"
#include "platform/ui/UiRaycaster.h"

namespace {

class CustomShapeButtonTest : public test::InputFixture {
 protected:
  // A w x h texture, transparent except the texel (cx, cy) (lower-left origin) with alpha `alpha`.
  static rt::SpritePtr OneTexel(int w, int h, int cx, int cy, uint8_t alpha = 255,
                                rt::Texture::Readable readable = rt::Texture::Readable::Yes,
                                rt::Sprite::Settings settings = {}) {
    return rt::Sprites::FromPixels(
        "mask", w, h,
        test::MakePixels(w, h,
                         [&](int x, int yTop) {
                           const bool lit = x == cx && h - 1 - yTop == cy;
                           return std::array<uint8_t, 4>{255, 255, 255, lit ? alpha : uint8_t{0}};
                         }),
        readable, settings);
  }
  // A shaped image of that size at the canvas centre, past its first frame.
  CustomShapeButton& Shaped(rt::SpritePtr sprite, glm::vec2 size,
                            rt::Image::Type type = rt::Image::Type::Simple) {
    rt::Image& image = AddImage("shape", size);
    image.sprite = std::move(sprite);
    image.type = type;
    CustomShapeButton& filter = image.Owner().AddComponent<CustomShapeButton>();
    Frame();
    return filter;
  }
  // The canvas point `a`, `b` units from the lower-left corner of a rectangle of `size` centred
  // on the canvas, in screen pixels.
  static glm::vec2 FromCorner(glm::vec2 size, float a, float b) {
    return Screen(glm::vec2(a, b) - size / 2.0f);
  }
};

TEST_F(CustomShapeButtonTest, SimpleImagesSampleLinearly) {
  struct Row {
    const char* name;
    int cx, cy;
    float a, b;
    uint8_t alpha;
    bool hit;
  };
  const Row rows[] = {
      {"lower-left corner samples (0, 0)", 0, 0, 0, 0, 255, true},
      {"lower-left corner misses elsewhere", 1, 0, 0, 0, 255, false},
      {"upper part", 1, 3, 30, 80, 255, true},
      {"alpha just above 0 hits", 2, 1, 55, 30, 1, true},
      {"alpha 0 misses", 2, 1, 55, 30, 0, false},
      {"inner edge of a texel", 3, 3, 99.9f, 99.9f, 255, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CustomShapeButton& f = Shaped(OneTexel(4, 4, r.cx, r.cy, r.alpha), {100, 100});
    EXPECT_EQ(f.IsHitPointValid(FromCorner({100, 100}, r.a, r.b), nullptr), r.hit);
    f.Owner().Destroy();
    Frame();
  }
}

TEST_F(CustomShapeButtonTest, SlicedImagesKeepTheBordersAndStretchTheMiddle) {
  // A 12 x 12 sprite with 4-pixel borders, stretched to 120 x 12.
  rt::Sprite::Settings sliced;
  sliced.border = {4, 4, 4, 4};
  struct Row {
    const char* name;
    int column;
    float a;
  };
  const Row rows[] = {
      {"left border maps 1:1", 2, 2.5f},
      {"middle maps proportionally", 6, 60},  // 4 + 56 / 112 * 4
      {"start of the middle", 4, 4.5f},
      {"right border counts from the right edge", 10, 118},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CustomShapeButton& f = Shaped(OneTexel(12, 12, r.column, 6, 255, rt::Texture::Readable::Yes, sliced),
                                  {120, 12}, rt::Image::Type::Sliced);
    EXPECT_TRUE(f.IsHitPointValid(FromCorner({120, 12}, r.a, 6.5f), nullptr));
    // The same point read linearly would land in another column.
    f.Owner().GetComponent<rt::Image>()->type = rt::Image::Type::Simple;
    if (static_cast<int>(r.a / 10) != r.column) {
      EXPECT_FALSE(f.IsHitPointValid(FromCorner({120, 12}, r.a, 6.5f), nullptr));
    }
    f.Owner().Destroy();
    Frame();
  }
}

TEST_F(CustomShapeButtonTest, ATapBesideTheShapeReachesTheElementBehind) {
  rt::Image& behind = AddImage("behind", {400, 400});
  Shaped(OneTexel(2, 2, 1, 1), {200, 200});  // only the upper-right quarter is visible
  EXPECT_EQ(rt::UiRaycaster::Raycast(world(), Screen({50, 50}), &camera())->Owner().Name(), "shape");
  EXPECT_EQ(rt::UiRaycaster::Raycast(world(), Screen({-50, -50}), &camera()), &behind);
}

TEST_F(CustomShapeButtonTest, AnUnusableSpriteIsReportedAndTheWholeRectangleHits) {
  struct Row {
    const char* name;
    rt::SpritePtr sprite;
    const char* error;
  };
  const Row rows[] = {
      {"unreadable", OneTexel(2, 2, 1, 1, 255, rt::Texture::Readable::No),
       // The log writes the message's line break as " / ".
       "Mask texture not readable, set your sprite to Texture Type 'Advanced' and check 'Read/Write Enabled' "
       "/ "
       "Texture 'mask' is not readable"},
      {"no sprite", nullptr,
       "CustomShapeButton on \"shape\": the Image has no sprite; it is hit on its whole rectangle"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    CustomShapeButton& f = Shaped(r.sprite, {200, 200});
    rt::SceneObject& shape = f.Owner();
    EXPECT_EQ(rt::UiRaycaster::Raycast(world(), Screen({-50, -50}), &camera())->Owner().Name(), "shape");
    EXPECT_TRUE(log.TakeError(r.error));
    Frame();
    EXPECT_EQ(shape.GetComponent<CustomShapeButton>(), nullptr);
    EXPECT_EQ(rt::UiRaycaster::Raycast(world(), Screen({-50, -50}), &camera())->Owner().Name(), "shape");
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0);  // reported once
    shape.Destroy();
    Frame();
  }
}

}  // namespace
