#include "illusions/HRoundChooser.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/UiGroup.h"

namespace {

constexpr float kWidth = 1000;  // of the view
constexpr float kW = 600;       // slot spacing with the default wk 0.6

class HRoundChooserTest : public test::UiFixture {
 protected:
  // A carousel of n elements "E0".."E(n-1)" with a 1000 x 800 view; set up (first frame) unless
  // `start` is false.
  HRoundChooser& Build(int n, int offset = 1, bool start = true) {
    rt::UiRect& area = rt::UiBuilder::CreateRect(root_ ? *root_ : canvasObject(), "Carousel", {1080, 1000});
    area.Owner().SetActive(false);
    area.Owner().AddComponent<rt::Image>();
    rt::UiRect& view = rt::UiBuilder::CreateRect(area.Owner(), "View", {kWidth, 800});
    content = &rt::UiBuilder::CreateRect(area.Owner(), "Content", {0, 800}).Owner();
    for (int i = 0; i < n; ++i) rt::UiBuilder::CreateRect(*content, fmt::format("E{}", i), {10, 10});
    HRoundChooser& c = area.Owner().AddComponent<HRoundChooser>();
    c.contentTrans = content;
    c.mainViewRect = view;
    c.img = area.Owner().GetComponent<rt::Image>();
    c.offset = offset;
    area.Owner().SetActive(true);
    if (start) world().Step(1.0 / 60);
    return c;
  }
  void SetX(float x) { content->GetTransform().SetLocalPosition({x, 0, 0}); }
  float X() const { return content->GetTransform().LocalPosition().x; }
  static float Slot(const HRoundChooser& c, int i) { return c.elements[i].rect->AnchoredPosition().x; }
  static float Alpha(const HRoundChooser& c, int i) { return c.elements[i].canvasGroup->Alpha(); }
  static float Scale(const HRoundChooser& c, int i) {
    return c.elements[i].rect->GetTransform().LocalScale().x;
  }
  void Fling(HRoundChooser& c, float step, float seconds) {
    c.deltaDragV3 = {step, 0, 0};
    c.timeDeltaDrag = seconds;
    c.Release({0, 0});
  }

  // A new world with its own camera and canvas, for one row of a table.
  void FreshWorld() {
    ResetWorldForTest();
    rt::UiBuilder::CreateCamera(scene());
    root_ = &rt::UiBuilder::CreateCanvas(scene()).Owner();
  }

  rt::SceneObject* content = nullptr;

 private:
  rt::SceneObject* root_ = nullptr;
};

TEST_F(HRoundChooserTest, SetUpSizesPlacesAndFadesTheElements) {
  HRoundChooser& c = Build(5);
  ASSERT_EQ(c.elements.size(), 5u);
  EXPECT_EQ(c.elements[0].rect->Size(), glm::vec2(kWidth, 800));
  // At rest: 0 centred, 1 to the right, 4 brought round to the left; 2 and 3 keep their slots.
  const float slots[] = {0, kW, 2 * kW, 3 * kW, -kW};
  const float alphas[] = {1, 0.49f, 0.16f, 0.3f, 0.49f};
  const float scales[] = {1, 0.7f, 0.4f, 0.5f, 0.7f};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(Slot(c, i), slots[i]);
    EXPECT_NEAR(Alpha(c, i), alphas[i], 1e-5);
    EXPECT_NEAR(Scale(c, i), scales[i], 1e-5);
  }
  EXPECT_EQ(content->GetTransform().Child(4).Owner().Name(), "E0");  // the centred one on top
}

TEST_F(HRoundChooserTest, LayoutPassPlacesTheRingAroundTheCentre) {
  struct Row {
    const char* name;
    int n;
    float scrollX;  // content x in slots
    float currentScroll;
    int scrollInt, scrollRangeInt, stackInt;
    std::vector<std::pair<int, float>> placed;  // element, slot
  };
  const Row rows[] = {
      {"n 5 at -6.4 W", 5, -6.4f, 6.4f, 6, 1, 1, {{1, 6}, {2, 7}, {0, 5}}},
      {"n 5 at +1 W", 5, 1, -1, -1, 4, -1, {{4, -1}, {0, 0}, {3, -2}}},
      {"half -2.5 goes to even 2", 5, -2.5f, 2.5f, 2, 2, 0, {{2, 2}, {3, 3}, {1, 1}}},
      {"half -3.5 goes to even 4", 5, -3.5f, 3.5f, 4, 4, 0, {{4, 4}, {0, 5}, {3, 3}}},
      {"half +0.5 goes to 0", 5, 0.5f, -0.5f, 0, 0, 0, {{0, 0}, {1, 1}, {4, -1}}},
      {"n 2: the other one sits left", 2, -1, 1, 1, 1, 0, {{1, 1}, {0, 0}}},
      {"n 2 a lap on", 2, -4, 4, 4, 0, 2, {{0, 4}, {1, 3}}},
      {"n 1: its own backward neighbour, placed last", 1, -3, 3, 3, 0, 3, {{0, 2}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FreshWorld();
    HRoundChooser& c = Build(row.n);
    SetX(row.scrollX * kW);
    world().Step(1.0 / 60);  // the position watch runs the pass
    EXPECT_NEAR(c.currentScroll, row.currentScroll, 1e-5);
    EXPECT_EQ(c.scrollInt, row.scrollInt);
    EXPECT_EQ(c.scrollRangeInt, row.scrollRangeInt);
    EXPECT_EQ(c.stackInt, row.stackInt);
    for (const auto& [element, slot] : row.placed) EXPECT_NEAR(Slot(c, element), slot * kW, 1e-2) << element;
  }
}

TEST_F(HRoundChooserTest, FlingThenSnapWithThePartsNumbers) {
  HRoundChooser& c = Build(5);
  Fling(c, 40, 0.02f);  // 40 / 0.05 = 800 units over 1.6 s, then a snap to slot -1 (x = 600)
  EXPECT_TRUE(c.isUp.Value());
  EXPECT_EQ(c.pointDownV3, glm::vec3(0));
  world().StepFor(1.5);
  EXPECT_GT(X(), 700);
  EXPECT_LT(X(), 800);
  world().StepFor(0.12);
  // The snap: 2 x |800 - 600| / 1000 = 0.4 s.
  EXPECT_NEAR(X(), 800, 25);
  world().StepFor(0.45);
  EXPECT_NEAR(X(), 600, 1e-3);
  EXPECT_EQ(c.scrollRangeInt, 4);
  EXPECT_NEAR(Alpha(c, 4), 1, 1e-5);
  EXPECT_NEAR(Scale(c, 4), 1, 1e-5);

  Fling(c, 40, 10);  // 40 / 5 = 8 units over 0.1 s
  world().StepFor(0.1);
  EXPECT_NEAR(X(), 608, 1);
  world().StepFor(0.1);
  EXPECT_NEAR(X(), 600, 1e-3);
}

TEST_F(HRoundChooserTest, SnapFromAThirdOfTheViewLastsSixTenths) {
  HRoundChooser& c = Build(5);
  SetX(-300);  // 0.3 x width away; currentScroll 0.5 rounds to the even 0
  world().Step(1.0 / 60);
  Fling(c, 0, 1);  // distance 0 for 0.1 s, then the snap
  world().StepFor(0.1 + 0.3);
  EXPECT_GT(X(), -300);
  EXPECT_LT(X(), -150);  // InSine: slow start
  world().StepFor(0.32);
  EXPECT_NEAR(X(), 0, 1e-3);
}

TEST_F(HRoundChooserTest, APressStopsAFlingAndNoSnapFollowsUntilRelease) {
  HRoundChooser& c = Build(5);
  Fling(c, 40, 0.02f);
  world().StepFor(0.5);
  c.Press({0, 0});
  EXPECT_TRUE(c.isDown.Value());
  EXPECT_FALSE(c.isUp.Value());
  const float stopped = X();
  world().StepFor(3);
  EXPECT_FLOAT_EQ(X(), stopped);
  c.Release({0, 0});  // no drag in between: a fling of 0, then the snap
  world().StepFor(3);
  EXPECT_NEAR(X(), -static_cast<float>(c.scrollInt) * kW, 1e-3);
}

TEST_F(HRoundChooserTest, DragFollowsThePointerFromThePress) {
  HRoundChooser& c = Build(5);
  const glm::vec2 centre(camera().PixelRect().Size() / 2.0f);
  c.Press(centre);
  c.Drag(centre + glm::vec2(-50, 30));
  const float perPixel = X() / -50;
  EXPECT_GT(perPixel, 0);
  EXPECT_FLOAT_EQ(content->GetTransform().LocalPosition().y, 0);  // x only
  c.Drag(centre + glm::vec2(-100, 0));
  EXPECT_NEAR(X(), -100 * perPixel, 1e-3);
  EXPECT_NEAR(c.deltaDragV3.x, -50 * perPixel, 1e-3);
  c.Release(centre);
  c.Drag(centre);  // no press in progress: the content stays
  EXPECT_NEAR(X(), -100 * perPixel, 1e-3);
}

TEST_F(HRoundChooserTest, BadAuthoringIsRefusedNamingTheField) {
  struct Row {
    const char* name;
    int n, offset;
    const char* error;
  };
  const Row rows[] = {
      {"no elements", 0, 1,
       "HRoundChooser on \"Carousel\": field \"contentTrans\" (\"Content\") has no children"},
      {"offset above the count", 2, 3,
       "HRoundChooser on \"Carousel\": field \"offset\" is 3 but the content has 2"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FreshWorld();
    HRoundChooser& c = Build(row.n, row.offset);
    EXPECT_TRUE(log.TakeError(row.error));
    EXPECT_TRUE(c.elements.empty());
    c.Press({0, 0});
    c.Release({0, 0});
    world().StepFor(1);  // the carousel is off; nothing breaks
  }
}

}  // namespace
