/*
 * Checks the sources that rt::Rx drives from the world's clocks and frames, by stepping a test
 * world by known amounts and recording when callbacks run and with which values. Step lengths are
 * real time; the time scale decides how much game time passes in them, so GameSeconds sources slow
 * down or stop with it while RealSeconds and per-frame sources do not. The last test uses no
 * fixture, because it needs the state in which no world exists.
 */
#include "platform/rx/Rx.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/LogCapture.h"
#include "support/WorldFixture.h"

namespace {

using rt::GameSeconds;
using rt::RealSeconds;
using rt::Subscription;

class RxSources : public test::WorldFixture {
 protected:
  // Steps frames of `dt` until `fired` or `limit` seconds of real time; returns the real time taken.
  double RealTimeUntil(const bool& fired, double dt, double limit) {
    double t = 0;
    // fired refers to the caller's flag, which the callback changes while Step runs; the limit
    // keeps a source that never fires from hanging the test.
    while (!fired && t < limit) {
      Step(dt);
      t += dt;
    }
    return t;
  }
};

TEST_F(RxSources, TimerFiresOnceWhenItsClockHasRunThatLong) {
  struct Row {
    const char* name;
    bool game;
    double due;
    float timeScale;
    double expectedRealSeconds;
  };
  const Row rows[] = {
      {"game time at scale 1", true, 0.3, 1.0f, 0.3},
      {"game time at scale 0.5 takes twice as long", true, 2.0, 0.5f, 4.0},
      {"game time at scale 2 takes half", true, 1.0, 2.0f, 0.5},
      {"real time ignores the scale", false, 0.5, 0.25f, 0.5},
      {"real time runs at scale 0", false, 0.2, 0.0f, 0.2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The rows share one world, so each sets its own scale and inherits none from the row before.
    world().SetTimeScale(row.timeScale);
    std::vector<long> values;
    bool fired = false;
    auto timer = row.game ? rt::Rx::Timer(GameSeconds{row.due}) : rt::Rx::Timer(RealSeconds{row.due});
    auto sub = timer.Subscribe([&](long v) {
      values.push_back(v);
      fired = true;
    });
    const double took = RealTimeUntil(fired, 0.05, 10);
    // Time is measured in whole frames of 0.05, so half a frame of tolerance rejects firing one
    // frame early or late. At scale 0.5 a frame adds 0.025 game seconds, so 2.0 seconds take 80
    // frames, or 4.0 real seconds.
    EXPECT_NEAR(took, row.expectedRealSeconds, 0.05 / 2);
    // Running on for another second shows that the timer does not fire again.
    world().StepFor(1.0, 0.05);
    EXPECT_EQ(values, (std::vector<long>{0}));
  }
}

TEST_F(RxSources, TimerStandsStillAtTimeScaleZero) {
  bool fired = false;
  auto sub = rt::Rx::Timer(GameSeconds{0.3}).Subscribe([&](long) { fired = true; });
  // This leaves 0.01 of the 0.3 seconds to go. The 5 seconds at scale 0 add nothing, and the final
  // 0.02 brings the total to 0.31.
  Step(0.29);
  world().SetTimeScale(0);
  world().StepFor(5.0);
  EXPECT_FALSE(fired);
  world().SetTimeScale(1);
  Step(0.02);
  EXPECT_TRUE(fired);
}

TEST_F(RxSources, DisposedTimerNeverFires) {
  bool fired = false;
  auto sub = rt::Rx::Timer(GameSeconds{0.3}).Subscribe([&](long) { fired = true; });
  Step(0.2);
  sub.Dispose();
  Step(0.2);
  EXPECT_FALSE(fired);
}

TEST_F(RxSources, TimerTiedToADeactivatedComponentNeverFires) {
  auto& obj = scene().CreateRoot("panel");
  auto& owner = obj.AddComponent<rt::Component>();
  bool fired = false;
  // Forever gives up the handle, so the tie to owner is what can end this timer early.
  rt::Rx::Timer(GameSeconds{0.5})
      .TakeUntilDeactivated(owner)
      .Subscribe([&](long) { fired = true; })
      .Forever();
  Step(0.3);
  obj.SetActive(false);
  // Activating again does not revive the timer, though the clock then runs to 1.3 seconds, well
  // past 0.5.
  obj.SetActive(true);
  world().StepFor(1.0);
  EXPECT_FALSE(fired);
}

TEST_F(RxSources, IntervalCountsEveryPeriodUntilDisposed) {
  std::vector<long> values;
  // Declared ahead of the assignment because the callback captures it by reference to dispose
  // itself. The first value arrives a period later, when sub already holds the subscription.
  Subscription sub;
  sub = rt::Rx::Interval(GameSeconds{0.25}).Subscribe([&](long v) {
    values.push_back(v);
    if (v == 3) sub.Dispose();
  });
  Step(0.2);
  EXPECT_TRUE(values.empty()) << "the first value comes one period after subscription";
  Step(0.1);
  EXPECT_EQ(values, (std::vector<long>{0}));
  world().SetTimeScale(0);
  world().StepFor(2.0);
  EXPECT_EQ(values, (std::vector<long>{0})) << "game time stood still";
  world().SetTimeScale(1);
  // Game time reaches 2.3 seconds, enough for nine periods of 0.25; the disposal at value 3 is
  // what stops the list at four entries.
  world().StepFor(2.0, 0.05);
  EXPECT_EQ(values, (std::vector<long>{0, 1, 2, 3}));
}

TEST_F(RxSources, RealTimeIntervalIgnoresTheTimeScale) {
  int ticks = 0;
  auto sub = rt::Rx::Interval(RealSeconds{0.1}).Subscribe([&](long) { ++ticks; });
  world().SetTimeScale(0);
  // Ticks fall due at 0.1, 0.2 and so on to 1.0; the extra 0.05 keeps the tenth from hanging on
  // rounding.
  world().StepFor(1.05, 0.05);
  EXPECT_EQ(ticks, 10);
}

TEST_F(RxSources, EveryUpdateDeliversOncePerFrame) {
  std::vector<long> values;
  auto sub = rt::Rx::EveryUpdate().Subscribe([&](long v) { values.push_back(v); });
  Step(0.016);
  world().SetTimeScale(0);  // frames go on at any time scale
  Step(0.016);
  Step(0.016);
  sub.Dispose();
  Step(0.016);
  EXPECT_EQ(values, (std::vector<long>{0, 1, 2}));
}

TEST_F(RxSources, EveryValueChangedDeliversTheFirstValueThenEachChange) {
  int source = 1;
  std::vector<int> values;
  auto sub = rt::Rx::EveryValueChanged([&] { return source; }).Subscribe([&](int v) { values.push_back(v); });
  EXPECT_EQ(values, (std::vector<int>{1})) << "at subscription";
  Step(0.016);
  source = 2;
  source = 3;  // only what a frame sees counts
  Step(0.016);
  Step(0.016);
  // Each frame compares with the value last seen, so going back to 1 counts as a change even
  // though 1 was delivered before.
  source = 1;
  Step(0.016);
  sub.Dispose();
  source = 5;
  Step(0.016);
  EXPECT_EQ(values, (std::vector<int>{1, 3, 1}));
}

TEST(RxWithoutWorld, SourcesLogAndSubscribeNothing) {
  test::LogCapture log;
  int calls = 0;
  EXPECT_TRUE(rt::Rx::Timer(GameSeconds{1}).Subscribe([&](long) { ++calls; }).IsEmpty());
  EXPECT_TRUE(log.TakeError("Rx::Timer: no world exists"));
  EXPECT_TRUE(rt::Rx::Interval(GameSeconds{1}).Subscribe([&](long) { ++calls; }).IsEmpty());
  EXPECT_TRUE(log.TakeError("Rx::Interval: no world exists"));
  EXPECT_TRUE(rt::Rx::EveryUpdate().Subscribe([&](long) { ++calls; }).IsEmpty());
  EXPECT_TRUE(log.TakeError("Rx::EveryUpdate: no world exists"));
  EXPECT_TRUE(rt::Rx::EveryValueChanged([] { return 1; }).Subscribe([&](int) { ++calls; }).IsEmpty());
  EXPECT_TRUE(log.TakeError("Rx::EveryValueChanged: no world exists"));
  // Even EveryValueChanged, which otherwise delivers its first value at subscription, calls
  // nothing here.
  EXPECT_EQ(calls, 0);
}

}  // namespace
