#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tweens.h"
#include "support/WorldFixture.h"

namespace {

using rt::Ease;
using rt::GameSeconds;
using rt::LoopType;
using rt::RealSeconds;
using rt::TimeKind;
using rt::Tween;
namespace Tweens = rt::Tweens;

// A component with one number to drive, counting what reaches it.
struct Gauge : rt::Component {
  float level = 0;
  int writes = 0;
  float Level() const { return level; }
  void SetLevel(float v) {
    level = v;
    ++writes;
  }
};

class TweenTest : public test::WorldFixture {
 protected:
  // A plain float driven over `seconds` of game time, with completion counted.
  Tween Drive(float end, float seconds) {
    return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, GameSeconds{seconds})
        .OnComplete([this] { ++completed; });
  }
  rt::SceneObject& Object(const char* name = "obj") { return scene().CreateRoot(name); }
  rt::TweenManager& Manager() { return world().System<rt::TweenManager>(); }

  float value = 0;
  int completed = 0;
};

// ---- Progress, curves, completion

TEST_F(TweenTest, RunsAlongItsCurveAndCompletesOnceAtTheExactEnd) {
  Drive(10, 1).SetEase(Ease::Linear);
  Step(0.25);
  EXPECT_NEAR(value, 2.5f, 1e-4);
  Step(0.5);
  EXPECT_NEAR(value, 7.5f, 1e-4);
  EXPECT_EQ(completed, 0);
  Step(0.5);  // overshoots the end: clamped there
  EXPECT_EQ(value, 10.0f);
  EXPECT_EQ(completed, 1);
  Step(0.5);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Manager().LiveCount(), 0u);
}

TEST_F(TweenTest, DefaultCurveIsOutQuad) {
  Drive(1, 1);
  Step(0.5);
  EXPECT_NEAR(value, rt::EaseValue(rt::kDefaultEase, 0.5f), 1e-5);
  EXPECT_NEAR(value, 0.75f, 1e-5);
}

TEST_F(TweenTest, EndsAfterSixtiethStepsThatDoNotSumExactly) {
  Drive(1, 0.3f).SetEase(Ease::Linear);
  for (int i = 0; i < 17; ++i) Step(1.0 / 60);
  EXPECT_EQ(completed, 0);
  Step(1.0 / 60);  // 18 frames of 1/60 s make 0.3 s up to rounding
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndOnItsFirstUpdate) {
  Tween t = Drive(4, 0);
  EXPECT_EQ(value, 0);  // nothing happens before the first update
  Step(1.0 / 60);
  EXPECT_EQ(value, 4.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, FromToStartsFromTheGivenValue) {
  value = 50;
  Tweens::FromTo(2.0f, 4.0f, GameSeconds{1}, [this](float v) { value = v; }).SetEase(Ease::Linear);
  Step(0.5);
  EXPECT_NEAR(value, 3.0f, 1e-5);
}

TEST_F(TweenTest, DelayWaitsBeforeReadingTheStartValue) {
  Drive(1, 1).SetEase(Ease::Linear).SetRelative().SetDelay(0.5f);
  Step(0.25);
  EXPECT_EQ(value, 0);
  value = 10;  // moved by someone else during the delay: the tween starts from here
  Step(0.5);   // 0.25 s past the delay
  EXPECT_NEAR(value, 10.25f, 1e-5);
  Step(1);
  EXPECT_EQ(value, 11.0f);
  EXPECT_EQ(completed, 1);
}

// ---- Relative mode and loops

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheValueAtTheStart) {
  rt::Transform& t = Object().GetTransform();
  t.SetLocalPosition({1, 1, 0});
  Tweens::LocalMove(t, {2, 0, 0}, GameSeconds{1}).SetRelative().SetEase(Ease::Linear);
  t.SetLocalPosition({5, 1, 0});  // read at the start (the first update), not at creation
  Step(0.5);
  EXPECT_NEAR(t.LocalPosition().x, 6, 1e-5);
  Step(0.5);
  EXPECT_EQ(t.LocalPosition(), glm::vec3(7, 1, 0));
}

TEST_F(TweenTest, RestartLoopsJumpBackAndCompleteAfterTheLastCycle) {
  value = 1;
  Drive(3, 1).SetEase(Ease::Linear).SetLoops(3, LoopType::Restart);
  Step(0.5);
  EXPECT_NEAR(value, 2, 1e-5);
  Step(1.0);
  EXPECT_NEAR(value, 2, 1e-5);  // halfway through the second cycle, from the start again
  Step(0.75);
  EXPECT_NEAR(value, 1.5f, 1e-5);
  EXPECT_EQ(completed, 0);
  Step(1.0);
  EXPECT_EQ(value, 3.0f);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, IncrementalLoopsContinueFromWhereTheLastCycleEnded) {
  rt::Transform& t = Object().GetTransform();
  t.SetLocalPosition({1, 0, 0});
  Tweens::LocalMove(t, {2, 0, 0}, GameSeconds{1})
      .SetRelative()
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
  for (int i = 0; i < 5; ++i) Step(0.5);  // 2.5 cycles
  EXPECT_NEAR(t.LocalPosition().x, 1 + 2.5f * 2, 1e-4);
  for (int i = 0; i < 200; ++i) Step(0.5);  // forever: still going after 102.5 cycles
  EXPECT_NEAR(t.LocalPosition().x, 1 + 102.5f * 2, 1e-3);
}

TEST_F(TweenTest, FiniteIncrementalLoopsEndAtTheSumOfTheirCycles) {
  Drive(2, 1).SetEase(Ease::InOutSine).SetLoops(3, LoopType::Incremental);
  Step(10);  // one long frame covers every cycle: completes once
  EXPECT_EQ(value, 6.0f);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, ZeroDurationForeverLoopAdvancesOneCyclePerUpdate) {
  Drive(1, 0).SetLoops(-1, LoopType::Incremental);
  Step(0.1);
  Step(0.1);
  Step(0.1);
  EXPECT_EQ(value, 3.0f);
  EXPECT_EQ(completed, 0);
}

// ---- Kill, pause, handles

TEST_F(TweenTest, KillByIdStopsEveryTweenOfThatIdWithoutCompletingIt) {
  float a = 0, b = 0, other = 0;
  int aDone = 0, delayedFired = 0;
  Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1, GameSeconds{1}).SetId("drag").OnComplete([&] {
    ++aDone;
  });
  Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1, GameSeconds{1}).SetId("drag").OnComplete([&] {
    ++aDone;
  });
  Tweens::DelayedCall(GameSeconds{0.5}, [&] { ++delayedFired; }).SetId("drag");
  Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1, GameSeconds{1}).SetId("dragger");
  Step(0.25);
  const float aAtKill = a;

  EXPECT_EQ(Tweens::Kill("drag"), 3);
  Step(1);
  EXPECT_EQ(a, aAtKill);  // stays where it was
  EXPECT_EQ(aDone, 0);
  EXPECT_EQ(delayedFired, 0);
  EXPECT_EQ(other, 1.0f);  // a different id runs on
  EXPECT_EQ(Tweens::Kill("drag"), 0);
  EXPECT_EQ(Tweens::Kill("nobody"), 0);
}

TEST_F(TweenTest, SetRateRunsTheTweensOfAnIdSlowerFasterOrHoldsThemWithoutAJump) {
  float other = 0, later = 0;
  Tween held = Drive(4, 4).SetEase(Ease::Linear).SetId("spin");  // one unit a second
  Tweens::To([&] { return other; }, [&](float v) { other = v; }, 4, GameSeconds{4})
      .SetEase(Ease::Linear)
      .SetId("other");
  Step(1);
  EXPECT_EQ(Tweens::SetRate("spin", 0), 1);
  Step(1);
  EXPECT_NEAR(value, 1, 1e-4);  // held where it was
  EXPECT_NEAR(other, 2, 1e-4);  // another id runs on
  Tweens::SetRate("spin", 2);
  Step(0.5);
  EXPECT_NEAR(value, 2, 1e-4);
  EXPECT_TRUE(held.IsPlaying());
  Tweens::To([&] { return later; }, [&](float v) { later = v; }, 4, GameSeconds{4})
      .SetEase(Ease::Linear)
      .SetId("spin");  // made later: at the clock's own rate
  {
    EXPECT_EQ(Tweens::SetRate("spin", -1), 0);
    EXPECT_EQ(Tweens::SetRate("spin", std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_TRUE(log.Take(rt::LogLevel::Error, "a rate must be a finite number of 0 or more"));
    EXPECT_TRUE(log.Take(rt::LogLevel::Error, "a rate must be"));
  }
  EXPECT_EQ(Tweens::SetRate("nobody", 3), 0);
  Step(1);
  EXPECT_EQ(completed, 1);  // the first, at twice the rate, reached its end
  EXPECT_EQ(value, 4);
  EXPECT_NEAR(later, 1, 1e-4);  // the later one, at its clock's rate, its first second
}

TEST_F(TweenTest, KillByIdCountsOnlyLiveTweensAndFollowsIdChanges) {
  Drive(1, 0).SetId("x");  // completes on the first update
  Drive(1, 5).SetId("x");
  Tween renamed = Drive(1, 5).SetId("x").SetId("y");
  Drive(1, 5).SetId("x").SetId("");
  Step(0.1);
  EXPECT_EQ(Tweens::Kill("x"), 1);
  EXPECT_TRUE(renamed.IsActive());
  EXPECT_EQ(Tweens::Kill("y"), 1);
  EXPECT_EQ(Manager().LiveCount(), 1u);
}

// Many ids, some shared, killed in an order unlike their creation, against a plain count per id: the
// index must stay exact through growth and removals.
TEST_F(TweenTest, KillByIdStaysExactAcrossManyIds) {
  std::map<std::string, int> expected;
  for (int i = 0; i < 300; ++i) {
    const std::string id = "id" + std::to_string(i % 180);
    Drive(1, 10).SetId(id);
    ++expected[id];
  }
  Step(0.1);
  for (int i = 179; i >= 0; i -= 2) {  // every other id, backwards
    const std::string id = "id" + std::to_string(i);
    EXPECT_EQ(Tweens::Kill(id), expected[id]) << id;
    expected.erase(id);
  }
  for (int i = 0; i < 50; ++i) Drive(1, 10).SetId("late" + std::to_string(i));
  for (auto& [id, n] : expected) EXPECT_EQ(Tweens::Kill(id), n) << id;
  for (int i = 0; i < 50; ++i) EXPECT_EQ(Tweens::Kill("late" + std::to_string(i)), 1);
  EXPECT_EQ(Manager().LiveCount(), 0u);
}

TEST_F(TweenTest, KillTargetStopsTweensOfThatObjectAndItsLinks) {
  rt::SceneObject& a = Object("a");
  rt::SceneObject& b = Object("b");
  Tweens::LocalMove(a.GetTransform(), {1, 0, 0}, GameSeconds{1});
  Tweens::Scale(a.GetTransform(), {2, 2, 2}, GameSeconds{1});
  Drive(1, 1).SetLink(a);
  Tweens::LocalMove(b.GetTransform(), {1, 0, 0}, GameSeconds{1});
  EXPECT_EQ(Tweens::KillTarget(a.GetTransform()), 3);
  Step(1);
  EXPECT_EQ(a.GetTransform().LocalPosition(), glm::vec3(0));
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(b.GetTransform().LocalPosition(), glm::vec3(1, 0, 0));
}

TEST_F(TweenTest, PauseHoldsItsPlaceAndPlayResumes) {
  Tween t = Drive(1, 1).SetEase(Ease::Linear);
  Step(0.25);
  t.Pause();
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  Step(5);
  EXPECT_NEAR(value, 0.25f, 1e-5);
  t.Play();
  Step(0.5);
  EXPECT_NEAR(value, 0.75f, 1e-5);
}

TEST_F(TweenTest, HandlesAreWeakAndNeverReachATweenThatReusedTheSlot) {
  Tween first = Drive(1, 0);
  Step(0.1);
  EXPECT_FALSE(first.IsActive());
  Tween second = Drive(2, 1);  // takes the finished tween's record
  first.Kill();
  first.Pause();
  first.SetEase(Ease::InBack);  // an ended tween: quiet no-op, no error line
  EXPECT_TRUE(second.IsPlaying());
  Step(1);
  EXPECT_EQ(value, 2.0f);
  EXPECT_FALSE(Tween().IsActive());
  Tween().Kill();
}

// What the callbacks capture is released once the tween has ended, whether it completed or was
// killed, and whether its setter was kept inline or (too large to fit) on the heap.
TEST_F(TweenTest, CallbacksAreReleasedWhenTheTweenEnds) {
  auto token = std::make_shared<int>(0);
  std::string big(100, 'x');
  auto smallSetter = [token](float v) { *token = static_cast<int>(v); };
  auto bigSetter = [token, big](float v) { *token = static_cast<int>(v) + static_cast<int>(big.size()); };
  Tweens::FromTo(0.0f, 1.0f, GameSeconds{0.5}, smallSetter).OnComplete([token] {});
  Tween killed = Tweens::FromTo(0.0f, 1.0f, GameSeconds{5}, bigSetter).OnUpdate([token] {});
  Tweens::DelayedCall(GameSeconds{0.5}, [token] {});
  EXPECT_EQ(token.use_count(), 3 + 5);  // this one, the two local lambdas, five in the tweens
  Step(0.25);
  EXPECT_EQ(*token, 100);  // the heap-kept setter ran last
  killed.Kill();
  Step(0.25);                           // the others complete; all three are released after this update
  EXPECT_EQ(token.use_count(), 1 + 2);  // only the two local lambdas still hold it
}

TEST(TweenHandle, OutlivingItsManagerReadsEmpty) {
  Tween t;
  {
    rt::TweenManager manager;
    float v = 0;
    t = manager.To([&] { return v; }, [&](float x) { v = x; }, 1, GameSeconds{1});
    EXPECT_TRUE(t.IsActive());
  }
  EXPECT_FALSE(t.IsActive());
  t.Kill();
  t.SetEase(Ease::Linear);
}

// ---- Clocks

// A duration names its clock: a bare number is no duration, so no call site runs on a default clock.
static_assert(!std::is_convertible_v<float, rt::TweenDuration> &&
              !std::is_convertible_v<double, rt::TweenDuration>);

TEST_F(TweenTest, GameTimeTweensStandStillAtTimeScaleZeroAndRealTimeOnesRun) {
  float game = 0, real = 0;
  int gameUpdates = 0, gameCalls = 0, realCalls = 0;
  Tweens::To([&] { return game; }, [&](float v) { game = v; }, 1, GameSeconds{1})
      .SetEase(Ease::Linear)
      .OnUpdate([&] { ++gameUpdates; });
  Tweens::To([&] { return real; }, [&](float v) { real = v; }, 1, RealSeconds{1}).SetEase(Ease::Linear);
  Tweens::DelayedCall(GameSeconds{0.5}, [&] { ++gameCalls; });
  Tweens::DelayedCall(RealSeconds{0.5}, [&] { ++realCalls; });
  Step(0.25);
  world().SetTimeScale(0);
  const int updatesBefore = gameUpdates;
  Step(0.5);
  Step(0.5);
  EXPECT_NEAR(game, 0.25f, 1e-5);
  EXPECT_EQ(gameUpdates, updatesBefore);  // standing still: no write, no OnUpdate
  EXPECT_EQ(gameCalls, 0);
  EXPECT_EQ(real, 1.0f);
  EXPECT_EQ(realCalls, 1);
  world().SetTimeScale(1);
  Step(0.5);
  EXPECT_NEAR(game, 0.75f, 1e-5);
  EXPECT_EQ(gameCalls, 1);
}

// A component that, in its first frame, starts a 0.5 s delayed call and a 0.5 s timer side by side.
struct StartsBoth : rt::Component {
  int* frameOfCall;
  int* frameOfTimer;
  StartsBoth(int* call, int* timer) : frameOfCall(call), frameOfTimer(timer) {}
  void OnFirstFrame() override {
    Tweens::DelayedCall(GameSeconds{0.5}, [this] {
      *frameOfCall = static_cast<int>(rt::Time::FrameCount());
    }).SetLink(*this);
    GetWorld()
        .Timers()
        .After(TimeKind::Game, 0.5, [this] { *frameOfTimer = static_cast<int>(rt::Time::FrameCount()); })
        .Forever();
  }
};

TEST_F(TweenTest, StartedInAFrameItCountsThatFramesDelta) {
  int call = 0, timer = 0;
  Object().AddComponent<StartsBoth>(&call, &timer);
  for (int i = 0; i < 6; ++i) Step(0.1);  // created in frame 1
  EXPECT_EQ(call, 5);                     // frames 1..5 make 0.5 s
  EXPECT_EQ(timer, 6);                    // 0.5 s after frame 1's time
}

TEST_F(TweenTest, TimeScaleSpeedsUpGameTimeTweens) {
  world().SetTimeScale(2);
  Drive(1, 1).SetEase(Ease::Linear);
  Step(0.25);
  EXPECT_NEAR(value, 0.5f, 1e-5);
}

// ---- Targets

TEST_F(TweenTest, DestroyedTargetEndsTheTweenQuietly) {
  rt::SceneObject& obj = Object();
  Gauge& gauge = obj.AddComponent<Gauge>();
  int done = 0;
  Tween t =
      Tweens::To(gauge, &Gauge::Level, &Gauge::SetLevel, 1.0f, GameSeconds{1}).OnComplete([&] { ++done; });
  Step(0.25);
  const int writes = gauge.writes;
  EXPECT_GT(writes, 0);
  obj.Destroy();  // gone at the end of this frame
  Step(0.25);
  Step(1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(done, 0);
  EXPECT_EQ(Manager().LiveCount(), 0u);  // and no error line (the log capture checks)
}

TEST_F(TweenTest, LinkedObjectDestroyedEndsTheTweenQuietly) {
  rt::SceneObject& obj = Object();
  Drive(1, 1).SetLink(obj);
  Step(0.25);
  obj.Destroy();
  Step(0.25);
  const float atDestroy = value;
  Step(1);
  EXPECT_EQ(value, atDestroy);
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, EveryChannelOfColoursAndVectorsIsInterpolated) {
  rt::Color c{0, 0, 0, 0};
  glm::vec2 v2{0};
  glm::vec4 v4{0};
  Tweens::To([&] { return c; }, [&](rt::Color x) { c = x; }, rt::Color{1, 0.5f, 0.25f, 1}, GameSeconds{1})
      .SetEase(Ease::Linear);
  Tweens::To([&] { return v2; }, [&](glm::vec2 x) { v2 = x; }, glm::vec2{2, -2}, GameSeconds{1})
      .SetEase(Ease::Linear);
  Tweens::To([&] { return v4; }, [&](glm::vec4 x) { v4 = x; }, glm::vec4{1, 2, 3, 4}, GameSeconds{1})
      .SetEase(Ease::Linear);
  Step(0.5);
  EXPECT_EQ(c, (rt::Color{0.5f, 0.25f, 0.125f, 0.5f}));
  EXPECT_EQ(v2, glm::vec2(1, -1));
  EXPECT_EQ(v4, glm::vec4(0.5f, 1, 1.5f, 2));
}

TEST_F(TweenTest, TransformStarters) {
  rt::SceneObject& parent = Object("parent");
  parent.GetTransform().SetLocalPosition({10, 0, 0});
  rt::SceneObject& child = parent.CreateChild("child");
  rt::Transform& t = child.GetTransform();
  t.SetLocalPosition({0, 3, 4});

  Tweens::Move(t, {11, 1, 0}, GameSeconds{1});  // world position under a moved parent
  Step(1);
  EXPECT_NEAR(t.LocalPosition().x, 1, 1e-4);
  EXPECT_NEAR(t.LocalPosition().y, 1, 1e-4);

  Tweens::LocalMoveX(t, -2, GameSeconds{1});
  t.SetLocalPosition({1, 7, 8});  // y and z changed meanwhile are left alone
  Step(1);
  EXPECT_EQ(t.LocalPosition(), glm::vec3(-2, 7, 8));

  Tweens::Scale(t, {2, 3, 4}, GameSeconds{1});
  Step(1);
  EXPECT_EQ(t.LocalScale(), glm::vec3(2, 3, 4));
}

TEST_F(TweenTest, AbsoluteRotationTurnsTheShortWay) {
  rt::Transform& t = Object().GetTransform();
  t.SetLocalEulerAngles({0, 0, 350});
  Tweens::LocalRotate(t, {0, 0, 10}, GameSeconds{1}).SetEase(Ease::Linear);
  Step(0.25);
  EXPECT_NEAR(t.LocalEulerAngles().z, 355, 1e-3);  // on through 360, not back through 180
  Step(0.5);
  EXPECT_NEAR(t.LocalEulerAngles().z, 5, 1e-3);
  Step(0.25);
  EXPECT_NEAR(t.LocalEulerAngles().z, 10, 1e-3);
}

TEST_F(TweenTest, RelativeIncrementalRotationKeepsTurning) {
  rt::Transform& t = Object().GetTransform();
  Tweens::LocalRotate(t, {0, 0, -30}, GameSeconds{1})
      .SetRelative()
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
  for (int i = 0; i < 5; ++i) Step(0.5);
  EXPECT_NEAR(t.LocalEulerAngles().z, 360 - 75, 1e-2);
  for (int i = 0; i < 20; ++i) Step(0.5);  // 12.5 cycles: 375 degrees clockwise in all
  EXPECT_NEAR(t.LocalEulerAngles().z, 360 - 15, 1e-2);
}

// ---- Configuration errors

TEST_F(TweenTest, EditsAfterTheStartAreRefusedWithAnErrorLine) {
  rt::SceneObject& obj = Object();
  struct Row {
    const char* name;
    std::function<void(Tween&)> edit;
  };
  const Row rows[] = {
      {"SetEase", [](Tween& t) { t.SetEase(Ease::InBack); }},
      {"SetRelative", [](Tween& t) { t.SetRelative(); }},
      {"SetLoops", [](Tween& t) { t.SetLoops(3); }},
      {"OnUpdate", [](Tween& t) { t.OnUpdate([] {}); }},
      {"OnComplete", [](Tween& t) { t.OnComplete([] {}); }},
      {"SetId", [](Tween& t) { t.SetId("late"); }},
      {"SetDelay", [](Tween& t) { t.SetDelay(1); }},
      {"SetLink", [&](Tween& t) { t.SetLink(obj); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    value = 0;
    completed = 0;
    Tween t = Drive(1, 1).SetEase(Ease::Linear).SetId("t");
    Step(0.5);
    EXPECT_TRUE(t.HasStarted());
    row.edit(t);
    EXPECT_TRUE(
        log.TakeError(std::string("tween \"t\": ") + row.name + " after the tween started is refused"));
    Step(0.25);
    EXPECT_NEAR(value, 0.75f, 1e-5);  // unchanged course
    Step(0.25);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::Kill("late"), 0);
  }
}

TEST_F(TweenTest, InvalidSettingsAreRefusedWithAnErrorLine) {
  Drive(1, 1).SetLoops(0).SetLoops(-2).SetDelay(-1).SetEase(Ease::Linear);
  EXPECT_TRUE(log.TakeError("SetLoops(0) is refused"));
  EXPECT_TRUE(log.TakeError("SetLoops(-2) is refused"));
  EXPECT_TRUE(log.TakeError("SetDelay(-1) is refused"));
  Step(1);
  EXPECT_EQ(completed, 1);  // one cycle, no delay

  Drive(5, -1);
  EXPECT_TRUE(log.TakeError("duration -1 s is refused"));
  Step(0.01);
  EXPECT_EQ(value, 5.0f);
}

// ---- Re-entrancy

TEST_F(TweenTest, TweenStartedInsideOnCompleteRunsFromTheNextUpdate) {
  float second = 0;
  int secondDone = 0;
  Tween chained;
  Drive(1, 0.5f).SetId("step").OnComplete([&] {
    ++completed;
    chained = Tweens::To([&] { return second; }, [&](float v) { second = v; }, 1, GameSeconds{0.5})
                  .SetEase(Ease::Linear)
                  .SetId("step")  // same id as the tween that is completing: a new, separate tween
                  .OnComplete([&] { ++secondDone; });
    EXPECT_EQ(Tweens::Kill("step"), 1);  // the completing one is already over; only the new one counts
    chained = Tweens::To([&] { return second; }, [&](float v) { second = v; }, 1, GameSeconds{0.5})
                  .SetEase(Ease::Linear)
                  .OnComplete([&] { ++secondDone; });
  });
  Step(0.5);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(second, 0);  // created during the update: joins the next one
  Step(0.25);
  EXPECT_NEAR(second, 0.5f, 1e-5);
  Step(0.25);
  EXPECT_EQ(secondDone, 1);
  EXPECT_EQ(Manager().LiveCount(), 0u);
}

TEST_F(TweenTest, OnCompleteSeesItsOwnHandleEmpty) {
  Tween self;
  bool activeInside = true;
  self = Drive(1, 0.1f).OnComplete([&] {
    activeInside = self.IsActive();
    self.Kill();  // harmless
  });
  Step(0.2);
  EXPECT_FALSE(activeInside);
}

TEST_F(TweenTest, KillingOtherTweensInsideOnUpdate) {
  float early = 0, late = 0;
  int earlyDone = 0, lateDone = 0;
  Tween earlier =
      Tweens::To([&] { return early; }, [&](float v) { early = v; }, 1, GameSeconds{1}).OnComplete([&] {
        ++earlyDone;
      });
  Tween later;
  Drive(1, 1).OnUpdate([&] {
    earlier.Kill();  // already updated this frame
    later.Kill();    // not yet updated this frame: must not be touched again
  });
  later = Tweens::To([&] { return late; }, [&](float v) { late = v; }, 1, GameSeconds{1}).OnComplete([&] {
    ++lateDone;
  });
  Step(0.5);
  EXPECT_GT(early, 0);
  EXPECT_EQ(late, 0);
  Step(1);
  EXPECT_EQ(earlyDone, 0);
  EXPECT_EQ(lateDone, 0);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillingItsOwnIdInsideOnUpdateStopsAtOnce) {
  int updates = 0;
  Drive(1, 1).SetId("self").OnUpdate([&] {
    ++updates;
    Tweens::Kill("self");
  });
  Step(0.25);
  Step(1);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, UpdateFromInsideACallbackIsRefused) {
  Drive(1, 1).OnUpdate([this] { Manager().Update(1, 1); });
  Step(0.25);
  EXPECT_TRUE(log.TakeError("Update called from inside a tween callback"));
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, TweensUpdateInCreationOrder) {
  auto set = [this](float v) { value = v; };
  Tweens::FromTo(0.0f, 1.0f, GameSeconds{1}, set).SetEase(Ease::Linear);
  Tweens::FromTo(0.0f, 2.0f, GameSeconds{1}, set)
      .SetEase(Ease::Linear);  // writes the same value after the first
  Step(0.5);
  EXPECT_NEAR(value, 1, 1e-5);
}

}  // namespace
