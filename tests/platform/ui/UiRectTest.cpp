#include <gtest/gtest.h>

#include "platform/ui/UiFixture.h"
#include "platform/ui/UiRect.h"

namespace {

using rt::RectF;
using rt::UiRect;

class UiRectTest : public test::UiFixture {
 protected:
  // A 400 x 200 parent centred on the canvas.
  UiRect& Parent() {
    if (!parent_) parent_ = &rt::UiBuilder::CreateRect(canvasObject(), "Parent", {400, 200});
    return *parent_;
  }
  UiRect* parent_ = nullptr;
};

void ExpectVec(glm::vec2 actual, glm::vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}
void ExpectRect(const RectF& actual, const RectF& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST_F(UiRectTest, AnchorsAndPivotPlaceTheRectangleInItsParent) {
  struct Row {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    glm::vec2 localPosition;
    RectF rect;
  };
  const Row rows[] = {
      {"centred",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {100, 50},
       {10, 20},
       {10, 20},
       {-50, -25, 100, 50}},
      {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {5, 5}, {-195, -95}, {0, 0, 100, 50}},
      {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}, {190, 90}, {-100, -50, 100, 50}},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {-20, -10},
       {0, 0},
       {0, 0},
       {-190, -95, 380, 190}},
      {"stretched across, pinned left",
       {0, 0.5f},
       {1, 0.5f},
       {0, 0.5f},
       {0, 40},
       {0, 0},
       {-200, 0},
       {0, -20, 400, 40}},
      {"stretched, off-centre pivot",
       {0, 0},
       {1, 1},
       {0.25f, 0.75f},
       {0, 0},
       {3, 4},
       {-97, 54},
       {-100, -150, 400, 200}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    UiRect& r = rt::UiBuilder::CreateRect(Parent().Owner(), row.name, {100, 100});
    r.SetAnchors(row.anchorMin, row.anchorMax);
    r.SetPivot(row.pivot);
    r.SetSizeDelta(row.sizeDelta);
    r.SetAnchoredPosition(row.anchored);
    ExpectVec(glm::vec2(r.GetTransform().LocalPosition()), row.localPosition);
    ExpectRect(r.Rect(), row.rect);
    ExpectVec(r.AnchoredPosition(), row.anchored);
  }
}

TEST_F(UiRectTest, LocalPositionAndAnchoredPositionAreOneValue) {
  UiRect& r = rt::UiBuilder::CreateRect(Parent().Owner(), "Knob", {40, 40});
  r.SetAnchors({0, 0}, {0, 0});
  r.SetAnchoredPosition({30, 30});
  r.GetTransform().SetLocalPosition(r.GetTransform().LocalPosition() + glm::vec3(50, 0, 7));
  ExpectVec(r.AnchoredPosition(), {80, 30});
  r.SetAnchoredPosition({0, 10});
  EXPECT_FLOAT_EQ(r.GetTransform().LocalPosition().z, 7);  // z untouched
  ExpectVec(glm::vec2(r.GetTransform().LocalPosition()), {-200, -90});
}

TEST_F(UiRectTest, ResizingAParentKeepsChildrenOnTheirAnchors) {
  UiRect& corner = rt::UiBuilder::CreateRect(Parent().Owner(), "Corner", {20, 20});
  corner.SetAnchors({1, 1}, {1, 1});
  corner.SetAnchoredPosition({-15, -15});
  UiRect& inner = rt::UiBuilder::CreateStretched(corner.Owner(), "Inner");
  UiRect& grandchild = rt::UiBuilder::CreateRect(inner.Owner(), "Dot", {2, 2});
  grandchild.SetAnchors({0, 0}, {0, 0});
  grandchild.SetAnchoredPosition({1, 1});

  Parent().SetSizeDelta({600, 300});
  ExpectVec(corner.AnchoredPosition(), {-15, -15});
  ExpectVec(glm::vec2(corner.GetTransform().LocalPosition()), {285, 135});
  corner.SetSizeDelta({40, 40});  // the stretched child grows with it, the dot stays on its corner
  ExpectRect(inner.Rect(), {-20, -20, 40, 40});
  ExpectVec(glm::vec2(grandchild.GetTransform().LocalPosition()), {-19, -19});
  ExpectVec(grandchild.AnchoredPosition(), {1, 1});
}

TEST_F(UiRectTest, SetSizeAccountsForStretchedAnchors) {
  UiRect& r = rt::UiBuilder::CreateStretched(Parent().Owner(), "Fill");
  r.SetSize({100, 50});
  ExpectVec(r.SizeDelta(), {-300, -150});
  ExpectVec(r.Size(), {100, 50});
}

TEST_F(UiRectTest, WorldCornersAreInWorldUnits) {
  UiRect& r = rt::UiBuilder::CreateRect(canvasObject(), "Box", {200, 100}, {100, 0});
  const auto c = r.WorldCorners();
  const glm::vec3 expected[4] = {{0, -0.5f, 0}, {0, 0.5f, 0}, {2, 0.5f, 0}, {2, -0.5f, 0}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(c[i].x, expected[i].x, 1e-5f);
    EXPECT_NEAR(c[i].y, expected[i].y, 1e-5f);
  }
}

TEST_F(UiRectTest, ScreenPointsMapIntoRectanglesAtAnyWindowShape) {
  UiRect& box = rt::UiBuilder::CreateRect(canvasObject(), "Box", {200, 100}, {100, 200});
  struct Row {
    const char* name;
    int screenW, screenH;
    glm::vec2 screen;
    glm::vec2 local;
  };
  const Row rows[] = {
      {"reference size, box centre", 1080, 1920, {640, 1160}, {0, 0}},
      {"half size", 540, 960, {320, 580}, {0, 0}},
      {"half size, lower-left corner", 540, 960, {270, 555}, {-100, -50}},
      // 1000 x 1000: a 562.5-wide viewport from x = 218.75, 1000 / 1920 pixels per canvas unit.
      {"letterboxed square",
       1000,
       1000,
       {218.75f + 562.5f / 2 + 100 * 1000 / 1920.0f, 500 + 200 * 1000 / 1920.0f},
       {0, 0}},
      {"wide window", 3840, 1080, {1920, 540}, {-100, -200}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    rt::Screen::SetSize(row.screenW, row.screenH);
    const auto local = box.ScreenToLocal(row.screen);
    ASSERT_TRUE(local.has_value());
    ExpectVec(*local, row.local);
    const glm::vec3 back = camera().WorldToScreenPoint(box.GetTransform().TransformPoint({row.local, 0}));
    ExpectVec(glm::vec2(back), row.screen);
  }
}

TEST_F(UiRectTest, ContainsScreenPointHonoursRotationAndEdges) {
  UiRect& box = rt::UiBuilder::CreateRect(canvasObject(), "Box", {200, 100});
  EXPECT_TRUE(box.ContainsScreenPoint({540 - 100, 960 - 50}));  // lower-left corner itself
  EXPECT_FALSE(box.ContainsScreenPoint({540 - 101, 960}));
  box.GetTransform().SetLocalEulerAngles({0, 0, 90});  // now 100 wide and 200 high on screen
  EXPECT_TRUE(box.ContainsScreenPoint({540, 960 + 99}));
  EXPECT_FALSE(box.ContainsScreenPoint({540 + 60, 960}));
  const auto local = box.ScreenToLocal({540, 960 + 80});
  ASSERT_TRUE(local.has_value());
  ExpectVec(*local, {80, 0});  // screen up is the box's local x after a quarter turn
}

TEST_F(UiRectTest, ScreenToLocalWithoutCameraOrScaledToNothingGivesNone) {
  UiRect& box = rt::UiBuilder::CreateRect(canvasObject(), "Box", {200, 100});
  box.GetTransform().SetLocalScale({0, 0, 1});
  EXPECT_FALSE(box.ScreenToLocal({540, 960}).has_value());
  EXPECT_FALSE(box.ContainsScreenPoint({540, 960}));
  camera().Owner().SetActive(false);
  box.GetTransform().SetLocalScale({1, 1, 1});
  EXPECT_EQ(rt::Camera::Main(), nullptr);
  EXPECT_FALSE(box.ScreenToLocal({540, 960}).has_value());
}

TEST_F(UiRectTest, CameraConvertsScreenAndWorldWithDepth) {
  rt::Screen::SetSize(540, 960);
  camera().GetTransform().SetLocalPosition({1, 2, -10});
  const glm::vec3 world = camera().ScreenToWorldPoint({270 + 50, 480 - 25, 0});
  EXPECT_NEAR(world.x, 1 + 1.0f, 1e-5f);  // 50 pixels = 1 world unit at 50 pixels per unit
  EXPECT_NEAR(world.y, 2 - 0.5f, 1e-5f);
  EXPECT_NEAR(world.z, -10, 1e-5f);
  EXPECT_NEAR(camera().ScreenToWorldPoint({0, 0, 4}).z, -6, 1e-5f);
  EXPECT_FLOAT_EQ(rt::Canvas::ScaleFactor(), 0.5f);
}

}  // namespace
