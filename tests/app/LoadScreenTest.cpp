/*
 * Steps a loading overlay and a loading animation through chosen frame times and checks their
 * state after each step. The overlay's Load starts a timed fill of the bar: in the timed tests the
 * overlay then hides itself, while in the scene tests it stays up until the new scene replaces the
 * old one. Steps stop 0.01 s before a deadline and then cross it, so both an early and a late
 * finish fail. The animation tests recompute the expected position and scale from the game time
 * after each step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/AnimationLoading.h"
#include "app/LoadScreen.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/UiRect.h"

namespace {

using namespace rt;

constexpr double kFrame = 1.0 / 60;

// An overlay (inactive, as authored) with its progress bar, on the fixture's canvas.
class LoadScreenTest : public test::UiFixture {
 protected:
  LoadScreenTest() {
    UiRect& rect = UiBuilder::CreateStretched(canvasObject(), "Loading");
    // Switched off before LoadScreen is added, so the overlay starts hidden and it is Load that
    // has to show it.
    rect.Owner().SetActive(false);
    overlay = &rect.Owner().AddComponent<LoadScreen>();
    bar = &UiBuilder::CreateRect(rect.Owner(), "Bar", {600, 40}).Owner().AddComponent<Image>();
    bar->type = Image::Type::Filled;
    overlay->loadProgressImage = bar;
  }
  bool Up() { return overlay->Owner().ActiveSelf(); }
  void Run(double seconds) {
    // Rounded, not truncated: 0.95 s is 57 frames, and a quotient a hair below 57 would otherwise
    // lose one.
    const auto frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) Step(kFrame);
  }
  // A scene "Next" that takes `seconds` of real time to load in the background.
  void RegisterNext(double seconds) {
    world().RegisterScene("Next", SceneSource{[](Scene& s) {
                                                // The marker exists in this scene only, so finding
                                                // it proves that "Next" was really built.
                                                s.CreateRoot("Marker");
                                                return true;
                                              },
                                              seconds});
  }
  std::string FirstScene() { return world().LoadedScenes().front()->Name(); }

  LoadScreen* overlay;
  Image* bar;
};

class TimedOverlay : public LoadScreenTest, public ::testing::WithParamInterface<double> {};

TEST_P(TimedOverlay, FillsLinearlyAndHidesWhenTheTimeIsUp) {
  const double t = GetParam();
  overlay->Load("", static_cast<float>(t));
  EXPECT_TRUE(Up());
  EXPECT_EQ(bar->FillAmount(), 0.0f);
  EXPECT_FALSE(overlay->isCanLoad);
  // The steps add up to t/4, t/2, t - 0.01 and t + 0.01. For 2.5 s that is 0.625, 1.25, 2.49 and
  // 2.51. Each is a single long frame, so the overlay must count a frame's whole length.
  Step(t / 4);
  EXPECT_NEAR(bar->FillAmount(), 0.25f, 1e-4);
  Step(t / 4);
  EXPECT_NEAR(bar->FillAmount(), 0.5f, 1e-4);
  Step(t / 2 - 0.01);
  EXPECT_TRUE(Up());
  EXPECT_FALSE(overlay->isCanLoad);
  Step(0.02);
  EXPECT_FALSE(Up());
  EXPECT_EQ(bar->FillAmount(), 1.0f);
  EXPECT_TRUE(overlay->isCanLoad);
}

INSTANTIATE_TEST_SUITE_P(Durations, TimedOverlay, ::testing::Values(2.5, 0.5));

TEST_F(LoadScreenTest, StandsStillWhileTheTimeScaleIsZero) {
  overlay->Load("", 2.5f);
  Time::SetTimeScale(0);
  // Six seconds pass here, more than the 2.5 s asked for, and none of it may count.
  Step(1);
  Step(5);
  EXPECT_TRUE(Up());
  EXPECT_EQ(bar->FillAmount(), 0.0f);
  Time::SetTimeScale(1);
  Step(kFrame);  // the frame that starts with the restored scale
  Step(1.0);
  EXPECT_GT(bar->FillAmount(), 0.4f);
  EXPECT_LT(bar->FillAmount(), 0.5f);
  // Brings the scaled time since the restore to 2.49 s (kFrame + 1.0 + 1.5 - kFrame - 0.01); the
  // step of 0.02 then passes 2.5 s.
  Step(1.5 - kFrame - 0.01);
  EXPECT_TRUE(Up());
  Step(0.02);
  EXPECT_FALSE(Up());
}

struct SceneRow {
  const char* name;
  double loadSeconds;
  float timeLoading;
  double stillOldAt;  // seconds after Load at which the old scene is still there
  double switchedBy;  // ... and by which the new one has replaced it
};
// GoogleTest finds this overload by argument-dependent lookup and prints the row's name instead of
// its raw bytes.
void PrintTo(const SceneRow& row, std::ostream* os) { *os << row.name; }

class SceneOverlay : public LoadScreenTest, public ::testing::WithParamInterface<SceneRow> {};

TEST_P(SceneOverlay, SwitchesOnlyOnceTheBarIsFullAndTheLoadIsReady) {
  const SceneRow& row = GetParam();
  RegisterNext(row.loadSeconds);
  overlay->Load("Next", row.timeLoading);
  Run(row.stillOldAt);
  EXPECT_EQ(FirstScene(), "Main");
  EXPECT_TRUE(Up());  // this path never hides the overlay; the scene change replaces it
  // Continues from the first check, so both row times count from Load. In the first row this is
  // another 0.15 s, or 9 frames.
  Run(row.switchedBy - row.stillOldAt);
  EXPECT_EQ(FirstScene(), "Next");
  EXPECT_TRUE(world().FindActiveObject("Marker"));
}

// The later of the two conditions decides. A 0.2 s load waits for the 1 s bar, so the old scene is
// still there at 0.95 s; a 2 s load outlasts the same bar, so it is still there at 1.9 s.
INSTANTIATE_TEST_SUITE_P(Rows, SceneOverlay,
                         ::testing::Values(SceneRow{"fastSceneWaitsForTheBar", 0.2, 1.0f, 0.95, 1.1},
                                           SceneRow{"slowSceneSwitchesWhenReady", 2.0, 1.0f, 1.9, 2.1}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(LoadScreenTest, AnUnknownSceneIsReportedByTheWorldAndTheOverlayStays) {
  overlay->Load("NoSuchScene", 0.5f);
  // Twice the bar's time, so the bar is full and the switch has been attempted. No scene came to
  // replace the overlay, which is why it is still up.
  Run(1);
  EXPECT_TRUE(log.TakeError("scene \"NoSuchScene\" cannot be loaded"));
  EXPECT_EQ(FirstScene(), "Main");
  EXPECT_TRUE(Up());
  EXPECT_TRUE(overlay->isCanLoad);
}

TEST_F(LoadScreenTest, InstTakesTheOverlayOfALoadedSceneNotATemplate) {
  world().CreateTemplate("Stored").AddComponent<LoadScreen>();
  EXPECT_EQ(LoadScreen::Inst(), overlay);
}

TEST_F(LoadScreenTest, MissingBarIsReportedAndTheTimingStillHolds) {
  overlay->loadProgressImage = nullptr;
  overlay->Load("", 0.5f);
  EXPECT_TRUE(log.TakeError("LoadScreen on \"Loading\": field \"loadProgressImage\" is not set"));
  // The missing bar costs only the picture of the progress: at 0.49 s of 0.5 s the overlay is
  // still up, and at 0.51 s it is gone.
  Step(0.49);
  EXPECT_TRUE(Up());
  Step(0.02);
  EXPECT_FALSE(Up());
  EXPECT_TRUE(overlay->isCanLoad);
}

// ---- AnimationLoading

class AnimationLoadingTest : public test::UiFixture {
 protected:
  AnimationLoadingTest() {
    SceneObject& dots = UiBuilder::CreateRect(canvasObject(), "Dots", {10, 10}).Owner();
    indicator = &dots.AddComponent<AnimationLoading>();
    indicator->sinCosV2 = {120, 30};
    indicator->sizeCircle = 2;
    for (float speed : {0.0f, 2.5f}) {
      Image& img = UiBuilder::CreateRect(dots, "Dot", {40, 40}).Owner().AddComponent<Image>();
      indicator->images.push_back({&img, speed});
    }
  }
  Transform& Dot(int i) { return indicator->images[i].img->GetTransform(); }
  AnimationLoading* indicator;
};

TEST_F(AnimationLoadingTest, SwingsAndScalesByTheFormula) {
  const glm::vec2 a = indicator->sinCosV2;
  // The height of a dot depends on its world x from the frame before, so the test carries that
  // value along. Dot 0 starts at y = cos(0) * 30 = 30; its world x is then 1.2, so the next frame
  // gives y = cos(1.2) * 30, about 10.87.
  float previousWorldX[2] = {0, 0};  // both start at the parent's origin (world x 0)
  for (int frame = 0; frame < 5; ++frame) {
    Step(0.1);
    const double t = Time::GameTime();
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(testing::Message() << "frame " << frame << " dot " << i);
      const float speed = indicator->images[i].speed;
      const float x = static_cast<float>(std::cos((t + 6) * speed)) * a.x;
      const glm::vec3 local = Dot(i).LocalPosition();
      EXPECT_NEAR(local.x, x, 1e-3);
      EXPECT_NEAR(local.y, std::cos(previousWorldX[i]) * a.y, 1e-3);
      const float q = Dot(i).Position().x;
      EXPECT_NEAR(q, x / 100, 1e-5);  // canvas units are 1/100 world units
      EXPECT_NEAR(Dot(i).LocalScale().x, std::cos(q) * indicator->sizeCircle, 1e-4);
      EXPECT_EQ(Dot(i).LocalScale().x, Dot(i).LocalScale().z);
      previousWorldX[i] = q;
    }
  }
  EXPECT_FLOAT_EQ(Dot(0).LocalPosition().x, a.x);  // speed 0 never swings: cos(0) * amplitude
}

TEST_F(AnimationLoadingTest, AMissingImageIsReportedOnceAndSkipped) {
  // Entries count from 0, so the one appended after the two dots is entry 2 in the message.
  indicator->images.push_back({nullptr, 1});
  Step(0.1);
  Step(0.1);
  EXPECT_TRUE(log.TakeError("AnimationLoading on \"Dots\": field \"images\" entry 2 has no image"));
  EXPECT_NEAR(Dot(1).LocalPosition().x, std::cos((Time::GameTime() + 6) * 2.5) * 120, 1e-3);
}

}  // namespace
