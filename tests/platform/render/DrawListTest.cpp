/*
 * Checks the draw commands that BuildDrawList derives from a UI scene, without drawing a picture.
 * Each test places objects under the fixture's canvas, builds the list and reads its commands, and
 * where needed the vertices and textures they refer to by index. Covered are drawing order, group
 * alpha, destination rectangles, the splitting of large shapes into small triangles, and the size
 * at which text is rasterised. Expected positions follow from a canvas of 1080 x 1920 units with
 * its origin in the centre and y running up.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/DrawList.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/UiGroup.h"

namespace {

using rt::DrawCommand;
using rt::DrawList;
using rt::Image;

class DrawListTest : public test::UiFixture {
 protected:
  Image& AddImage(rt::SceneObject& parent, const std::string& name, glm::vec2 size = {100, 100},
                  glm::vec2 at = {0, 0}) {
    rt::UiRect& r = rt::UiBuilder::CreateRect(parent, name, size, at);
    return r.Owner().AddComponent<Image>();
  }
  // Names of the objects whose graphics the list draws, in order (consecutive repeats folded).
  std::vector<std::string> Order() {
    // The same list is rebuilt on every call, so the exact comparisons also need each build to
    // drop the commands of the one before.
    rt::BuildDrawList(world(), list_);
    std::vector<std::string> names;
    // Only neighbouring repeats are folded. An object drawn again after another one appears twice,
    // so mixed-up commands stay visible.
    for (const DrawCommand& c : list_.commands)
      if (names.empty() || names.back() != c.source->Owner().Name())
        names.push_back(c.source->Owner().Name());
    return names;
  }
  DrawList list_;
};

TEST_F(DrawListTest, HierarchyOrderDepthFirstLaterSiblingsOnTop) {
  Image& a = AddImage(canvasObject(), "A");
  AddImage(a.Owner(), "A1");
  AddImage(a.Owner(), "A2");
  Image& b = AddImage(canvasObject(), "B");
  using V = std::vector<std::string>;
  EXPECT_EQ(Order(), (V{"A", "A1", "A2", "B"}));

  b.GetTransform().SetSiblingIndex(0);
  EXPECT_EQ(Order(), (V{"B", "A", "A1", "A2"}));

  a.Owner().Children()[0]->SetActive(false);  // an inactive subtree is not drawn
  EXPECT_EQ(Order(), (V{"B", "A", "A2"}));

  // A canvas of higher sorting order draws on top even when it comes first in the scene.
  rt::Canvas& overlay = rt::UiBuilder::CreateCanvas(scene(), "Overlay", 10);
  // Puts the overlay first among the scene's roots, so its place on top can come only from the
  // sorting order.
  overlay.GetTransform().SetSiblingIndex(0);
  AddImage(overlay.Owner(), "Ad");
  EXPECT_EQ(Order(), (V{"B", "A", "A2", "Ad"}));
}

TEST_F(DrawListTest, GroupsAlphaMultipliesIntoColourAndZeroSkipsTheSubtree) {
  rt::UiRect& screen = rt::UiBuilder::CreateStretched(canvasObject(), "Screen");
  auto& group = screen.Owner().AddComponent<rt::UiGroup>();
  group.SetAlpha(0.5f);
  rt::UiRect& panel = rt::UiBuilder::CreateStretched(screen.Owner(), "Panel");
  panel.Owner().AddComponent<rt::UiGroup>().SetAlpha(0.5f);
  Image& image = AddImage(panel.Owner(), "Image");
  image.color = rt::Color(1, 0, 0, 0.8f);

  rt::BuildDrawList(world(), list_);
  ASSERT_EQ(list_.commands.size(), 1u);
  // Both nested groups and the image's own alpha multiply: 0.5 * 0.5 * 0.8 = 0.2. Red stays 1, so
  // alpha is not multiplied into the colour channels.
  EXPECT_FLOAT_EQ(list_.commands[0].color.a, 0.2f);
  EXPECT_FLOAT_EQ(list_.commands[0].color.r, 1);

  // The inner group still has alpha 0.5; zero on the outer one is enough to leave out everything
  // below it.
  group.SetAlpha(0);
  EXPECT_TRUE(Order().empty());
}

TEST_F(DrawListTest, AxisAlignedPicturesAreCopiesInTargetPixels) {
  rt::Screen::SetSize(540, 960);
  // At half scale this box is 100 x 50 pixels. Its centre lands at (270 + 50, 480 - 100) = (320,
  // 380), so its top left corner is (270, 355).
  AddImage(canvasObject(), "Box", {200, 100}, {100, 200});
  rt::BuildDrawList(world(), list_);
  ASSERT_EQ(list_.commands.size(), 1u);
  const DrawCommand& c = list_.commands[0];
  EXPECT_EQ(c.kind, DrawCommand::Kind::Copy);
  // Canvas (0, 0) is the target's centre (270, 480); y runs down on the target; half scale.
  EXPECT_FLOAT_EQ(c.dstMin.x, 270 + 50 - 50);
  EXPECT_FLOAT_EQ(c.dstMin.y, 480 - 100 - 25);
  EXPECT_FLOAT_EQ(c.dstSize.x, 100);
  EXPECT_FLOAT_EQ(c.dstSize.y, 50);
}

TEST_F(DrawListTest, RotatedAndFlippedPicturesAreSplitIntoSmallTriangles) {
  struct Row {
    const char* name;
    glm::vec3 euler, scale;
  };
  // Neither transform changes lengths or areas, so both rows share the same checks.
  const Row rows[] = {{"rotated", {0, 0, 30}, {1, 1, 1}}, {"mirrored", {0, 0, 0}, {-1, 1, 1}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Image& big = AddImage(canvasObject(), row.name, {1080, 1920});
    big.GetTransform().SetLocalEulerAngles(row.euler);
    big.GetTransform().SetLocalScale(row.scale);
    rt::BuildDrawList(world(), list_);
    ASSERT_EQ(list_.commands.size(), 1u);  // one merged call
    const DrawCommand& c = list_.commands[0];
    ASSERT_EQ(c.kind, DrawCommand::Kind::Triangles);
    // Each piece is two triangles of three vertices, so 3 x 5 pieces make at least 90 vertices.
    EXPECT_GE(c.vertexCount, 3u * 2 * 3 * 5);  // at least a 3 x 5 grid of pieces
    float longest = 0, area = 0;
    for (uint32_t i = c.firstVertex; i < c.firstVertex + c.vertexCount; i += 3) {
      const glm::vec2 p0 = list_.vertices[i].position, p1 = list_.vertices[i + 1].position,
                      p2 = list_.vertices[i + 2].position;
      longest = std::max({longest, glm::length(p1 - p0), glm::length(p2 - p1), glm::length(p0 - p2)});
      // Half the cross product of two edges is the triangle's area. The absolute value is needed
      // because mirroring reverses the winding and with it the sign. A sum away from the picture's
      // area would show gaps or overlaps.
      area += std::abs((p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x)) / 2;
    }
    EXPECT_LE(longest, DrawList::kMaxPieceSide * 1.4143f);  // a piece's diagonal
    EXPECT_NEAR(area, 1080.0f * 1920.0f, 10);
    big.Owner().Destroy();
    // Destroy takes effect at the end of a frame. Without this step the next row would find two
    // images and fail the check for one command.
    Step(0.016);
  }
}

TEST_F(DrawListTest, LargeRadialFillTrianglesAreSplit) {
  Image& dial = AddImage(canvasObject(), "Dial", {1000, 1000});
  dial.type = Image::Type::Filled;
  dial.SetFillAmount(0.3f);
  rt::BuildDrawList(world(), list_);
  ASSERT_EQ(list_.commands.size(), 1u);
  const DrawCommand& c = list_.commands[0];
  // Here each edge, diagonals included, must keep within the limit. The index (k + 1) % 3 leads
  // from the third vertex back to the first.
  for (uint32_t i = c.firstVertex; i < c.firstVertex + c.vertexCount; i += 3)
    for (int k = 0; k < 3; ++k)
      EXPECT_LE(glm::length(list_.vertices[i + k].position - list_.vertices[i + (k + 1) % 3].position),
                DrawList::kMaxPieceSide);
}

TEST_F(DrawListTest, NothingIsDrawnWithoutACamera) {
  AddImage(canvasObject(), "Box");
  camera().Owner().SetActive(false);
  rt::BuildDrawList(world(), list_);
  // The flag tells a missing camera apart from a scene that merely has nothing to draw.
  EXPECT_FALSE(list_.hasCamera);
  EXPECT_TRUE(list_.commands.empty());
}

}  // namespace

namespace {

class DrawListTextTest : public test::UiFixture {};

TEST_F(DrawListTextTest, TextsAreRasterisedForTheirShownSizeInSteps) {
  rt::Screen::SetSize(540, 960);  // canvas scale 0.5
  rt::UiRect& holder = rt::UiBuilder::CreateRect(canvasObject(), "Holder", {800, 200});
  rt::Text& text = rt::UiBuilder::CreateStretched(holder.Owner(), "Label").Owner().AddComponent<rt::Text>();
  text.fontSize = 40;
  text.SetText("Play");
  struct Row {
    float scale;
    int pixelSize;
    float rasterScale;
  };
  // The wanted size is 40 * 0.5 * scale. For 0.52 that is 10.4 pixels: the text is rasterised at
  // 10 and the remaining factor 1.04 is left to drawing. The other rows hit a step exactly, so
  // their factor is 1.
  const Row rows[] = {{1, 20, 1}, {0.5f, 10, 1}, {0.52f, 10, 1.04f}, {2, 40, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.scale);
    holder.GetTransform().SetLocalScale({row.scale, row.scale, 1});
    DrawList list;
    rt::BuildDrawList(world(), list);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.textures[list.commands[0].texture].text->pixelSize, row.pixelSize);
    EXPECT_NEAR(list.commands[0].rasterScale, row.rasterScale, 1e-4f);
  }
}

}  // namespace
