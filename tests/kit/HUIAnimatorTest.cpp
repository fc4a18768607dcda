#include "kit/HUIAnimator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/UiFixture.h"

namespace {

using State = HUIAnimator::State;

constexpr glm::vec2 kNoPos{-1, -1};
constexpr glm::vec3 kNoScale{-1, -1, -1};
constexpr rt::Color kNoColor{0, 0, 0, 0};
constexpr rt::Color kRed{1, 0, 0, 1};

// Entry 0 at the origin; 1 moves, grows and turns red; 2 moves and hides at its end; 3 only grows,
// and would hide, but has no position tween to wait for.
std::vector<State> Standard() {
  return {
      State(0, {0, 0}, {1, 1, 1}, rt::Color::White(), rt::Ease::Linear, true, {}),
      State(1, {100, 0}, {2, 2, 1}, kRed, rt::Ease::Linear, true, {}),
      State(1, {200, 0}, kNoScale, kNoColor, rt::Ease::Linear, false, {}),
      State(1, kNoPos, {3, 3, 1}, kNoColor, rt::Ease::Linear, false, {}),
  };
}

class HUIAnimatorTest : public test::UiFixture {
 protected:
  // An animator on an image at (50, 50), built inactive and then activated when asked.
  HUIAnimator& Animator(const std::string& name, std::vector<State> states, bool activate = true) {
    rt::UiRect& rect = rt::UiBuilder::CreateRect(canvasObject(), name, {100, 100}, {50, 50});
    rect.Owner().SetActive(false);
    rect.Owner().AddComponent<rt::Image>().color = rt::Color(0, 0, 1, 1);
    HUIAnimator& a = rect.Owner().AddComponent<HUIAnimator>();
    a.nameAnimator = name;
    a.stateList = std::move(states);
    if (activate) rect.Owner().SetActive(true);
    return a;
  }
  static rt::UiRect& Rect(HUIAnimator& a) { return *a.Owner().GetComponent<rt::UiRect>(); }
  static glm::vec2 Pos(HUIAnimator& a) { return Rect(a).AnchoredPosition(); }
  static glm::vec3 Scale(HUIAnimator& a) { return a.GetTransform().LocalScale(); }
  static rt::Color Colour(HUIAnimator& a) { return a.Owner().GetComponent<rt::Image>()->color; }
};

TEST_F(HUIAnimatorTest, MarkerTolerance) {
  struct Row {
    const char* name;
    glm::vec4 value, marker;
    bool isMarker;
  };
  const Row rows[] = {
      {"exact position marker", {-1, -1, 0, 0}, {-1, -1, 0, 0}, true},
      {"squared distance 8.1e-11", {-1 + 9e-6f, -1, 0, 0}, {-1, -1, 0, 0}, true},
      {"squared distance 1.1e-10", {-1 + 1.05e-5f, -1, 0, 0}, {-1, -1, 0, 0}, false},
      {"spread over three axes", {-1 + 5e-6f, -1 + 5e-6f, -1 + 5e-6f, 0}, {-1, -1, -1, 0}, true},
      {"almost transparent black", {0, 0, 0, 5e-6f}, {0, 0, 0, 0}, true},
      {"faint alpha", {0, 0, 0, 0.01f}, {0, 0, 0, 0}, false},
      {"a real position", {0, 0, 0, 0}, {-1, -1, 0, 0}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(HUIAnimator::IsMarker(row.value, row.marker), row.isMarker);
  }

  // The tolerance as the animation applies it: a position within it is left alone.
  auto states = Standard();
  states[1].pos = {-1 + 9e-6f, -1};
  states[2].pos = {-1 + 1.05e-5f, -1};
  HUIAnimator& a = Animator("n", states);
  a.state.Set(1);
  world().StepFor(1.5);
  EXPECT_EQ(Pos(a), glm::vec2(0, 0));
  a.state.Set(2);
  world().StepFor(1.5);
  EXPECT_NEAR(Pos(a).x, -1, 1e-4);
}

TEST_F(HUIAnimatorTest, FirstActivationAppliesEntryZeroAtOnce) {
  HUIAnimator& a = Animator("n", Standard());
  EXPECT_TRUE(a.isDefualt);
  EXPECT_EQ(a.state.Value(), 0);
  EXPECT_EQ(Pos(a), glm::vec2(0, 0));
  EXPECT_EQ(Scale(a), glm::vec3(1, 1, 1));
  EXPECT_EQ(Colour(a), rt::Color::White());
  EXPECT_TRUE(a.image);
  EXPECT_TRUE(a.rectTrans);

  HUIAnimator& skipped = Animator("m", Standard(), false);
  skipped.isDefualt = true;
  skipped.Owner().SetActive(true);
  EXPECT_EQ(Pos(skipped), glm::vec2(50, 50));
}

TEST_F(HUIAnimatorTest, StateWithPositionAndInactiveHidesAtTheEndOfItsPositionTween) {
  HUIAnimator& a = Animator("n", Standard());
  HUIAnimator::SetState("n", 2);
  Step(0.5);
  EXPECT_NEAR(Pos(a).x, 100, 1e-3);
  EXPECT_TRUE(a.Owner().ActiveSelf());
  Step(0.6);
  EXPECT_EQ(Pos(a), glm::vec2(200, 0));
  EXPECT_FALSE(a.Owner().ActiveSelf());
}

TEST_F(HUIAnimatorTest, StateWithoutPositionStaysActiveAfterItsTweens) {
  HUIAnimator& a = Animator("n", Standard());
  HUIAnimator::SetState("n", 3);
  world().StepFor(2);
  EXPECT_EQ(Scale(a), glm::vec3(3, 3, 1));
  EXPECT_EQ(Pos(a), glm::vec2(0, 0));
  EXPECT_TRUE(a.Owner().ActiveSelf());
}

TEST_F(HUIAnimatorTest, HidingIsDecidedByTheStateCurrentWhenThePositionTweenEnds) {
  HUIAnimator& a = Animator("a", Standard());
  HUIAnimator::SetState("a", 2);
  Step(0.5);
  HUIAnimator::SetState("a", 1);  // a new position tween, into a state that stays shown
  world().StepFor(2);
  EXPECT_TRUE(a.Owner().ActiveSelf());
  EXPECT_EQ(Pos(a), glm::vec2(100, 0));

  HUIAnimator& b = Animator("b", Standard());
  HUIAnimator::SetState("b", 2);
  Step(0.5);
  HUIAnimator::SetState("b", 3);  // no position: the hiding tween is stopped and never ends
  world().StepFor(2);
  EXPECT_TRUE(b.Owner().ActiveSelf());
  EXPECT_NEAR(Pos(b).x, 100, 1e-3);
  EXPECT_EQ(Scale(b), glm::vec3(3, 3, 1));
}

TEST_F(HUIAnimatorTest, SetStateActivatesAnInactiveAnimatorFromEntryZero) {
  HUIAnimator& a = Animator("n", Standard(), false);
  HUIAnimator::SetState("n", 1);
  EXPECT_TRUE(a.Owner().ActiveSelf());
  EXPECT_EQ(Pos(a), glm::vec2(0, 0));  // entry 0 at once
  EXPECT_EQ(a.state.Value(), 1);
  Step(0.5);
  EXPECT_NEAR(Pos(a).x, 50, 1e-3);
  EXPECT_NEAR(Scale(a).x, 1.5f, 1e-4);
  EXPECT_NEAR(Colour(a).g, 0.5f, 1e-4);
  world().StepFor(1);
  EXPECT_EQ(Pos(a), glm::vec2(100, 0));
  EXPECT_EQ(Colour(a), kRed);
}

TEST_F(HUIAnimatorTest, SetStateWithTheCurrentStateChangesNothing) {
  HUIAnimator& a = Animator("n", Standard());
  HUIAnimator::SetState("n", 1);
  world().StepFor(1.5);
  Rect(a).SetAnchoredPosition({7, 7});
  HUIAnimator::SetState("n", 1);
  world().StepFor(1.5);
  EXPECT_EQ(Pos(a), glm::vec2(7, 7));
}

TEST_F(HUIAnimatorTest, AnimatorsOfOneNameFollowSetStateAndSetDefault) {
  HUIAnimator& a = Animator("start", Standard());
  HUIAnimator& b = Animator("start", Standard(), false);
  HUIAnimator& empty = Animator("start", {}, false);
  HUIAnimator& other = Animator("other", Standard());

  HUIAnimator::SetState("start", 1);
  EXPECT_TRUE(empty.Owner().ActiveSelf());  // activated too; nothing to show
  world().StepFor(1.5);
  EXPECT_EQ(Pos(a), glm::vec2(100, 0));
  EXPECT_EQ(Pos(b), glm::vec2(100, 0));
  EXPECT_EQ(Pos(other), glm::vec2(0, 0));

  b.Owner().SetActive(false);
  empty.Owner().SetActive(false);
  HUIAnimator::SetDefault("start");
  for (HUIAnimator* x : {&a, &b}) {
    EXPECT_EQ(x->state.Value(), 0);
    EXPECT_EQ(Pos(*x), glm::vec2(0, 0));
    EXPECT_EQ(Scale(*x), glm::vec3(1, 1, 1));
    EXPECT_EQ(Colour(*x), rt::Color::White());
  }
  EXPECT_FALSE(b.Owner().ActiveSelf());  // not activated
  EXPECT_EQ(empty.state.Value(), 1);     // passed over
  EXPECT_FALSE(empty.Owner().ActiveSelf());
  world().StepFor(1.5);
  EXPECT_EQ(Pos(a), glm::vec2(0, 0));
}

TEST_F(HUIAnimatorTest, StateChangesWhileInactiveReplayAtTheNextActivation) {
  HUIAnimator& a = Animator("n", Standard());
  a.Owner().SetActive(false);
  a.state.Set(1);
  world().StepFor(1.5);
  EXPECT_EQ(Pos(a), glm::vec2(0, 0));
  a.Owner().SetActive(true);
  world().StepFor(1.5);
  EXPECT_EQ(Pos(a), glm::vec2(100, 0));
}

TEST_F(HUIAnimatorTest, StatesOutsideTheListAreIgnored) {
  HUIAnimator& a = Animator("n", Standard());
  a.state.Set(9);
  a.state.Set(-1);
  world().StepFor(1.5);
  EXPECT_EQ(Pos(a), glm::vec2(0, 0));
  EXPECT_TRUE(a.Owner().ActiveSelf());

  HUIAnimator& empty = Animator("e", {});
  EXPECT_EQ(Pos(empty), glm::vec2(50, 50));
  HUIAnimator::SetState("e", 2);
  world().StepFor(1.5);
  EXPECT_EQ(Pos(empty), glm::vec2(50, 50));
}

}  // namespace
