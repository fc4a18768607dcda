/*
 * Checks the quads and triangles that images are drawn from, by calling the static mesh builders
 * with plain rectangles and comparing positions, texture coordinates and areas. Rectangles are
 * given as x, y, width and height with y pointing up, while v runs down from the top of the
 * texture. The builders append to the mesh they are given, so a test that reuses one clears it
 * between calls unless the appending is part of the check. The final test works on a live image
 * component instead, for its native size and the limits of its fill amount.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/ui/Image.h"
#include "platform/ui/UiFixture.h"

namespace {

using rt::Image;
using rt::RectF;
using rt::UiMesh;

// A 30 x 30 texture with a 10-pixel border on every side; pixels do not matter here.
rt::SpritePtr BorderedSprite(float ppu = 100, std::optional<RectF> rect = std::nullopt,
                             int textureSize = 30) {
  rt::Sprite::Settings s;
  s.border = {10, 10, 10, 10};
  s.pixelsPerUnit = ppu;
  s.rect = rect;
  // Four bytes per pixel, all 255. The cast comes first so that the whole product is computed as
  // size_t.
  return rt::Sprites::FromPixels(
      "bordered", textureSize, textureSize,
      std::vector<uint8_t>(static_cast<std::size_t>(textureSize) * textureSize * 4, 255),
      rt::Texture::Readable::Yes, s);
}

// Both vectors hold the minimum in x and y and the maximum in z and w. Because v runs downwards,
// uvMin.y belongs to the quad's upper edge and uvMax.y to its lower one.
void ExpectQuad(const rt::UiQuad& q, glm::vec4 pos, glm::vec4 uv) {
  EXPECT_NEAR(q.min.x, pos.x, 1e-4f);
  EXPECT_NEAR(q.min.y, pos.y, 1e-4f);
  EXPECT_NEAR(q.max.x, pos.z, 1e-4f);
  EXPECT_NEAR(q.max.y, pos.w, 1e-4f);
  EXPECT_NEAR(q.uvMin.x, uv.x, 1e-4f);
  EXPECT_NEAR(q.uvMin.y, uv.y, 1e-4f);
  EXPECT_NEAR(q.uvMax.x, uv.z, 1e-4f);
  EXPECT_NEAR(q.uvMax.y, uv.w, 1e-4f);
}

// Half the absolute cross product of two edges, so the winding of the triangle does not matter.
// Corners (0,0), (50,0) and (0,50) give 1250.
float TriangleArea(const rt::UiTriangle& t) {
  const glm::vec2 a = t.v[1].position - t.v[0].position, b = t.v[2].position - t.v[0].position;
  return std::abs(a.x * b.y - a.y * b.x) / 2;
}

TEST(ImageGeometry, SlicedKeepsCornersAndStretchesTheMiddle) {
  UiMesh mesh;
  // At 100 pixels per unit the 10-pixel border is 10 units wide on screen, and 10 of 30 pixels is
  // a third of the texture. Quads are numbered row by row, three to a row, so 4 is the centre and
  // 8 the upper-right corner.
  Image::BuildSliced(mesh, {-50, -30, 100, 60}, *BorderedSprite(), rt::Color::White(), true);
  ASSERT_EQ(mesh.quads.size(), 9u);
  const float third = 1 / 3.0f, twoThirds = 2 / 3.0f;
  // Bottom row first, left to right; v runs down from the texture's top row.
  ExpectQuad(mesh.quads[0], {-50, -30, -40, -20}, {0, twoThirds, third, 1});            // lower-left corner
  ExpectQuad(mesh.quads[1], {-40, -30, 40, -20}, {third, twoThirds, twoThirds, 1});     // bottom edge
  ExpectQuad(mesh.quads[4], {-40, -20, 40, 20}, {third, third, twoThirds, twoThirds});  // centre
  ExpectQuad(mesh.quads[8], {40, 20, 50, 30}, {twoThirds, 0, 1, third});                // upper-right corner

  mesh.Clear();
  Image::BuildSliced(mesh, {-50, -30, 100, 60}, *BorderedSprite(), rt::Color::White(), false);
  EXPECT_EQ(mesh.quads.size(), 8u);  // no centre
}

TEST(ImageGeometry, SlicedBordersFollowPixelsPerUnitAndTheAtlasRect) {
  struct Row {
    const char* name;
    float ppu;
    RectF rect;         // the drawn rectangle
    float left, right;  // expected x of the inner slice lines
    float uLeft;        // expected u of the left slice line
  };
  // At 200 pixels per unit the 10-pixel border is 10 * 100 / 200 = 5 units, which puts the slice
  // lines at 5 and 95. In a width of 8 the two borders would need 10, so each shrinks to 4 and the
  // lines meet at x = 4. The u of the slice line is the same in both rows: it depends on the
  // pixels, not on the drawn size.
  const Row rows[] = {
      {"ppu 200 halves the border", 200, {0, 0, 100, 60}, 5, 95, 10 / 60.0f + 10 / 60.0f},
      {"narrower than both borders: they shrink", 200, {0, 0, 8, 60}, 4, 4, 10 / 60.0f + 10 / 60.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A 30 x 30 sprite at (10, 10) inside a 60 x 60 atlas.
    UiMesh mesh;
    Image::BuildSliced(mesh, row.rect, *BorderedSprite(row.ppu, RectF{10, 10, 30, 30}, 60),
                       rt::Color::White(), true);
    ASSERT_FALSE(mesh.quads.empty());
    EXPECT_NEAR(mesh.quads[0].max.x, row.left, 1e-4f);
    EXPECT_NEAR(mesh.quads[0].uvMin.x, 10 / 60.0f, 1e-4f);  // the atlas rect's left edge
    EXPECT_NEAR(mesh.quads[0].uvMax.x, row.uLeft, 1e-4f);
    EXPECT_NEAR(mesh.quads[0].uvMax.y, 50 / 60.0f, 1e-4f);  // its bottom edge, 10 px above the atlas bottom
    // The right slice line is the left edge of the rightmost column. Taking the largest min.x
    // finds it without relying on how many quads the narrow row produces.
    float rightEdge = 0;
    for (auto& q : mesh.quads) rightEdge = std::max(rightEdge, q.min.x);
    EXPECT_NEAR(rightEdge, row.right, 1e-4f);
  }
}

TEST(ImageGeometry, HorizontalFillGrowsFromItsOrigin) {
  UiMesh mesh;
  Image::BuildFilled(mesh, {-50, -50, 100, 100}, nullptr, rt::Color::White(), false,
                     Image::FillMethod::Horizontal, Image::FillOrigin::Left, true, 0.25f);
  ASSERT_EQ(mesh.quads.size(), 1u);
  // A quarter of 100 units is 25, and u stops at 0.25 as well: the picture is cut off, not
  // squeezed into the filled part.
  ExpectQuad(mesh.quads[0], {-50, -50, -25, 50}, {0, 0, 0.25f, 1});
  mesh.Clear();
  Image::BuildFilled(mesh, {-50, -50, 100, 100}, nullptr, rt::Color::White(), false,
                     Image::FillMethod::Horizontal, Image::FillOrigin::Right, true, 0.25f);
  ExpectQuad(mesh.quads[0], {25, -50, 50, 50}, {0.75f, 0, 1, 1});
}

TEST(ImageGeometry, RadialFillSweepsFromItsOriginInItsDirection) {
  struct Row {
    const char* name;
    Image::FillOrigin origin;
    bool clockwise;
    float amount;
    // Given as x, y, width and height, like the drawn rectangle.
    RectF bounds;  // of every vertex
  };
  // The sweep starts on the line from the centre to the middle of the origin side. Clockwise from
  // the bottom it turns towards the left, so a quarter covers the lower-left part, x and y both
  // from -50 to 0.
  const Row rows[] = {
      {"quarter from the bottom, clockwise: lower-left",
       Image::FillOrigin::Bottom,
       true,
       0.25f,
       {-50, -50, 50, 50}},
      {"quarter from the bottom, counter-clockwise: lower-right",
       Image::FillOrigin::Bottom,
       false,
       0.25f,
       {0, -50, 50, 50}},
      {"half from the top, clockwise: right half", Image::FillOrigin::Top, true, 0.5f, {0, -50, 50, 100}},
      {"half from the left, clockwise: upper half", Image::FillOrigin::Left, true, 0.5f, {-50, 0, 100, 50}},
      {"half from the right, counter-clockwise: upper half",
       Image::FillOrigin::Right,
       false,
       0.5f,
       {-50, 0, 100, 50}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    UiMesh mesh;
    Image::BuildFilled(mesh, {-50, -50, 100, 100}, nullptr, rt::Color::White(), false,
                       Image::FillMethod::Radial360, row.origin, row.clockwise, row.amount);
    ASSERT_FALSE(mesh.triangles.empty());
    glm::vec2 lo{1e9f}, hi{-1e9f};
    float area = 0;
    for (auto& t : mesh.triangles) {
      area += TriangleArea(t);
      for (auto& v : t.v) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        // uv follows position: u from the left edge, v down from the top edge.
        EXPECT_NEAR(v.uv.x, (v.position.x + 50) / 100, 1e-4f);
        EXPECT_NEAR(v.uv.y, (50 - v.position.y) / 100, 1e-4f);
      }
    }
    EXPECT_NEAR(lo.x, row.bounds.x, 1e-3f);
    EXPECT_NEAR(lo.y, row.bounds.y, 1e-3f);
    EXPECT_NEAR(hi.x, row.bounds.x + row.bounds.width, 1e-3f);
    EXPECT_NEAR(hi.y, row.bounds.y + row.bounds.height, 1e-3f);
    // Bounds alone would miss gaps and overlaps inside the shape; the summed area catches them. A
    // quarter of the 100 x 100 square is 2500.
    EXPECT_NEAR(area, row.amount * 100 * 100, 1e-1f);
  }
}

TEST(ImageGeometry, RadialFillCoversItsShareAtEveryEighth) {
  for (int eighths = 1; eighths < 8; ++eighths) {
    SCOPED_TRACE(eighths);
    UiMesh mesh;
    // The rectangle is twice as wide as it is high, so equal true angles would not cover equal
    // areas. The first eighth must reach the lower-left corner: a triangle of 100 x 50 / 2 = 2500,
    // an eighth of 20000. A true 45 degree turn would cover only 1250.
    Image::BuildFilled(mesh, {0, 0, 200, 100}, nullptr, rt::Color::White(), false,
                       Image::FillMethod::Radial360, Image::FillOrigin::Bottom, true, eighths / 8.0f);
    float area = 0;
    for (auto& t : mesh.triangles) area += TriangleArea(t);
    EXPECT_NEAR(area, eighths / 8.0f * 200 * 100, 0.5f);
  }
}

TEST(ImageGeometry, FillAmountEndsDrawNothingOrTheWhole) {
  UiMesh mesh;
  Image::BuildFilled(mesh, {0, 0, 10, 10}, nullptr, rt::Color::White(), false, Image::FillMethod::Radial360,
                     Image::FillOrigin::Bottom, true, 0);
  EXPECT_TRUE(mesh.Empty());
  Image::BuildFilled(mesh, {0, 0, 10, 10}, nullptr, rt::Color::White(), false, Image::FillMethod::Radial360,
                     Image::FillOrigin::Bottom, true, 1);  // appended after the empty result
  // A full radial fill comes out as one plain quad, with no triangles.
  ASSERT_EQ(mesh.quads.size(), 1u);
  EXPECT_TRUE(mesh.triangles.empty());
}

TEST(ImageGeometry, PreserveAspectFitsAndFollowsThePivot) {
  auto wide = rt::Sprites::FromPixels("wide", 200, 100, std::vector<uint8_t>(200 * 100 * 4, 255));
  UiMesh mesh;
  // The 200 x 100 picture is halved to 100 x 50, which leaves 50 units of height free. The pivot
  // is the point (0, 0) within the rectangle; here it is the centre, so 25 units stay free below
  // and 25 above.
  Image::BuildSimple(mesh, {-50, -50, 100, 100}, wide.get(), rt::Color::White(), true);
  ExpectQuad(mesh.quads[0], {-50, -25, 50, 25}, {0, 0, 1, 1});
  mesh.Clear();
  Image::BuildSimple(mesh, {0, 0, 100, 100}, wide.get(), rt::Color::White(), true);  // pivot at lower-left
  // With the pivot at the bottom, all the free height ends up above the picture.
  ExpectQuad(mesh.quads[0], {0, 0, 100, 50}, {0, 0, 1, 1});
}

class ImageTest : public test::UiFixture {};

TEST_F(ImageTest, NativeSizeUsesPixelsPerUnitAndFillAmountIsClamped) {
  rt::UiRect& rect = rt::UiBuilder::CreateStretched(canvasObject(), "Picture");
  Image& image = rect.Owner().AddComponent<Image>();
  image.sprite = BorderedSprite(50);
  image.SetNativeSize();
  // 30 pixels at 50 pixels per unit make 30 * 100 / 50 = 60 units.
  EXPECT_EQ(rect.Size(), glm::vec2(60, 60));
  image.SetFillAmount(1.5f);
  EXPECT_EQ(image.FillAmount(), 1);
  image.SetFillAmount(-1);
  EXPECT_EQ(image.FillAmount(), 0);
  // Not a number (a tween over nothing, say) is refused: it would give the renderer NaN vertices.
  image.SetFillAmount(0.25f);
  // NaN compares false with everything, so a clamp built from comparisons can let it through. The
  // 0.25 set just before shows that the old value is kept, not replaced by either end of the
  // range.
  image.SetFillAmount(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(image.FillAmount(), 0.25f);
}

}  // namespace
