#include "kit/HAnimator.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "kit/HAnimatorEvent.h"
#include "platform/device/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiFixture.h"

namespace {

class HAnimatorTest : public test::UiFixture {
 protected:
  HAnimatorTest() {
    for (int i = 0; i < 3; ++i) {
      const int side = 10 * (i + 1);
      sprites.push_back(rt::Sprites::FromPixels(fmt::format("f{}", i), side, side,
                                                std::vector<uint8_t>(side * side * 4, 255)));
    }
  }
  // An animator on an inactive image, three frames of `seconds` each unless `frames` is given.
  HAnimator& Animator(int loopCount, float seconds = 0.5f, std::vector<HAnimator::Frame> frames = {}) {
    rt::UiRect& rect = rt::UiBuilder::CreateRect(canvasObject(), "Anim", {100, 100});
    rect.Owner().SetActive(false);
    image = &rect.Owner().AddComponent<rt::Image>();
    HAnimator& a = rect.Owner().AddComponent<HAnimator>();
    a.loopCount = loopCount;
    if (frames.empty())
      for (const auto& s : sprites) frames.push_back({s, seconds, seconds});
    a.frameList = std::move(frames);
    return a;
  }
  // Index of the sprite on show, -1 for another.
  int Shown() const {
    for (std::size_t i = 0; i < sprites.size(); ++i)
      if (image->sprite == sprites[i]) return static_cast<int>(i);
    return -1;
  }
  // The frames on show at the middle of each of the next `count` half seconds.
  std::vector<int> Sequence(int count) {
    std::vector<int> out;
    world().StepFor(0.25);
    for (int i = 0; i < count; ++i) {
      if (i > 0) world().StepFor(0.5);
      out.push_back(Shown());
    }
    world().StepFor(0.25);
    return out;
  }

  std::vector<rt::SpritePtr> sprites;
  rt::Image* image = nullptr;
};

TEST_F(HAnimatorTest, PlaysTheLoopsThenFadesOnTheLastFrameAndSwitchesOff) {
  HAnimator& a = Animator(2);
  a.Owner().SetActive(true);
  EXPECT_EQ(Sequence(6), (std::vector<int>{0, 1, 2, 0, 1, 2}));
  world().StepFor(0.1);  // 0.1 s into the fade: frame 2 stays, the alpha falls, still on
  EXPECT_EQ(Shown(), 2);
  EXPECT_LT(image->color.a, 0.9f);
  EXPECT_TRUE(a.Owner().ActiveSelf());
  EXPECT_EQ(a.currentLoopCount, 2);
  world().StepFor(0.15);
  EXPECT_FALSE(a.Owner().ActiveSelf());
}

TEST_F(HAnimatorTest, FadeRunsOverTwoTenthsAndAnotherActivationStartsOpaqueFromFrameZero) {
  HAnimator& a = Animator(1);
  a.Owner().SetActive(true);
  world().StepFor(1.5 + 0.05);
  EXPECT_EQ(Shown(), 2);
  EXPECT_GT(image->color.a, 0.2f);
  EXPECT_LT(image->color.a, 0.8f);
  a.StopAnima();  // the switch-off is not a frame timer: it still comes
  world().StepFor(0.1);
  EXPECT_TRUE(a.Owner().ActiveSelf());
  world().StepFor(0.1);
  EXPECT_FALSE(a.Owner().ActiveSelf());

  a.Owner().SetActive(true);
  EXPECT_EQ(image->color, rt::Color::White());
  EXPECT_EQ(Shown(), 0);
  EXPECT_EQ(a.currentFrame, 0);
  EXPECT_EQ(a.currentLoopCount, 0);
}

TEST_F(HAnimatorTest, EndlessWithLoopCountZero) {
  HAnimator& a = Animator(0);
  a.Owner().SetActive(true);
  world().StepFor(20);
  EXPECT_EQ(Sequence(3), (std::vector<int>{1, 2, 0}));  // frames 40, 41, 42
  EXPECT_TRUE(a.Owner().ActiveSelf());
  EXPECT_EQ(a.currentLoopCount, 14);
}

TEST_F(HAnimatorTest, FrameTimesStayWithinTheirBounds) {
  rt::Random::Seed(7);
  HAnimator& a = Animator(0, 0, {{sprites[0], 0.2f, 0.4f}, {sprites[1], 0.2f, 0.4f}});
  a.Owner().SetActive(true);
  double last = world().Time().gameTime;
  int shown = Shown();
  double shortest = 1, longest = 0;
  for (int i = 0; i < 3000; ++i) {
    world().Step(0.005);
    if (Shown() == shown) continue;
    const double lasted = world().Time().gameTime - last;
    shortest = std::min(shortest, lasted);
    longest = std::max(longest, lasted);
    last = world().Time().gameTime;
    shown = Shown();
  }
  EXPECT_GE(shortest, 0.2 - 1e-6);
  EXPECT_LE(longest, 0.4 + 0.005 + 1e-6);
  EXPECT_LT(shortest, 0.25);  // the draws spread over the range
  EXPECT_GT(longest, 0.35);
}

TEST_F(HAnimatorTest, StopAndDeactivationKeepTheFrameOnShowAndBadCutSizeFollowsTheSprite) {
  HAnimator& a = Animator(0);
  a.isBadCutSize = true;
  a.Owner().SetActive(true);
  EXPECT_EQ(image->Rect()->Size(), glm::vec2(10, 10));
  world().StepFor(0.75);
  EXPECT_EQ(image->Rect()->Size(), glm::vec2(20, 20));
  a.StopAnima();
  world().StepFor(2);
  EXPECT_EQ(Shown(), 1);
  a.Owner().SetActive(false);
  a.Owner().SetActive(true);
  world().StepFor(0.75);
  EXPECT_EQ(Shown(), 1);  // from frame 0 again, half a second ago
  a.Owner().SetActive(false);
  world().StepFor(2);
  EXPECT_EQ(Shown(), 1);
}

TEST_F(HAnimatorTest, UnplayableFramesAreReported) {
  struct Row {
    const char* name;
    std::vector<HAnimator::Frame> frames;
    const char* error;
  };
  const Row rows[] = {
      {"empty list", {}, "HAnimator on \"Anim\": field \"frameList\" is empty"},
      {"min above max",
       {{nullptr, 0.1f, 0.1f}, {nullptr, 0.5f, 0.2f}},
       "HAnimator on \"Anim\": field \"frameList\"[1] has timeMin 0.5 above timeMax 0.2"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    HAnimator& a = Animator(1);
    a.frameList = row.frames;
    a.Owner().SetActive(true);
    EXPECT_TRUE(log.TakeError(row.error));
    world().StepFor(2);
    EXPECT_TRUE(a.Owner().ActiveSelf());
    a.Owner().Destroy();
    world().Step(0.01);
  }
}

TEST(HAnimatorEvent, SendEventPublishesNamesInCallOrder) {
  std::vector<std::string> got;
  auto sub =
      HAnimatorEvent::eventAnima.AsObservable().Subscribe([&](const std::string& s) { got.push_back(s); });
  HAnimatorEvent relay;
  relay.SendEvent("open");
  relay.SendEvent("close");
  EXPECT_EQ(got, (std::vector<std::string>{"open", "close"}));
  sub.Dispose();
}

}  // namespace
