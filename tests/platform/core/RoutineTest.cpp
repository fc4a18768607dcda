#include <gtest/gtest.h>

#include <limits>
#include <thread>

#include "support/WorldFixture.h"

namespace {

using namespace rt;

class Host : public Component {};

class RoutineTest : public test::WorldFixture {
 protected:
  Host& host = scene().CreateRoot("host").AddComponent<Host>();
};

TimedRoutine WaitThenMark(GameSeconds wait, bool& done) {
  co_await Wait(wait);
  done = true;
}

TEST_F(RoutineTest, GameSecondsWaitFollowsTheTimeScale) {
  struct Row {
    float scale;
    double stepsUntilDone;  // frames of 0.05 s real time; 0 = never within 40 frames
  } rows[] = {{1.0f, 6}, {0.5f, 12}, {0.0f, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.scale);
    world().SetTimeScale(row.scale);
    bool done = false;
    host.StartRoutine(WaitThenMark(GameSeconds{0.3}, done));
    int frames = 0;
    while (!done && frames < 40) {
      Step(0.05);
      ++frames;
    }
    if (row.stepsUntilDone == 0)
      EXPECT_FALSE(done);
    else
      EXPECT_EQ(frames, row.stepsUntilDone);
    host.StopAllRoutines();
  }
}

TEST_F(RoutineTest, AScaleThatIsNoTimeScaleIsRefusedAndTheOldOneStays) {
  world().SetTimeScale(0.5f);
  struct Row {
    float scale;
    const char* error;
  } rows[] = {
      {-1.0f, "SetTimeScale: -1 is not a time scale (a finite number, 0 or more); it stays 0.5"},
      {std::numeric_limits<float>::quiet_NaN(), "SetTimeScale: nan is not a time scale"},
      {std::numeric_limits<float>::infinity(), "SetTimeScale: inf is not a time scale"},
      {-0.0001f, "SetTimeScale: -0.0001 is not a time scale"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.error);
    rt::Time::SetTimeScale(row.scale);
    EXPECT_TRUE(log.TakeError(row.error));
    EXPECT_EQ(rt::Time::TimeScale(), 0.5f);
  }
  bool done = false;
  host.StartRoutine(WaitThenMark(GameSeconds{0.3}, done));
  for (int i = 0; i < 11; ++i) Step(0.05);
  EXPECT_FALSE(done);
  Step(0.05);
  EXPECT_TRUE(done) << "0.6 s of real time at the scale kept";
}

TEST_F(RoutineTest, FiresAfterExactlyThreeTenthsOfGameTime) {
  bool done = false;
  host.StartRoutine(WaitThenMark(GameSeconds{0.3}, done));
  Step(0.29);
  EXPECT_FALSE(done);
  Step(0.01);
  EXPECT_TRUE(done);
}

TimedRoutine RealWait(bool& done) {
  co_await Wait(RealSeconds{0.2});
  done = true;
}

TEST_F(RoutineTest, RealSecondsIgnoreTimeScaleZero) {
  world().SetTimeScale(0);
  bool done = false;
  host.StartRoutine(RealWait(done));
  Step(0.1);
  EXPECT_FALSE(done);
  Step(0.1);
  EXPECT_TRUE(done);
}

TimedRoutine Sequence(std::vector<std::string>& steps, bool& flag) {
  steps.push_back("start");
  co_await NextFrame();
  steps.push_back("next frame " + std::to_string(Time::FrameCount()));
  co_await EndOfFrame();
  steps.push_back("end of frame " + std::to_string(Time::FrameCount()));
  co_await WaitUntil([&] { return flag; });
  steps.push_back("condition " + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenFrameWaitsAndCondition) {
  std::vector<std::string> steps;
  bool flag = false;
  RoutineHandle h = host.StartRoutine(Sequence(steps, flag));
  EXPECT_EQ(steps, (std::vector<std::string>{"start"}));
  Step(0.1);  // frame 1: next-frame wait resumes, then end of frame of the same frame
  EXPECT_EQ(steps, (std::vector<std::string>{"start", "next frame 1", "end of frame 1"}));
  Step(0.1);
  EXPECT_TRUE(h.IsRunning());
  flag = true;
  Step(0.1);
  EXPECT_EQ(steps.back(), "condition 3");
  EXPECT_FALSE(h.IsRunning());
}

struct Tracked {
  bool* alive;
  explicit Tracked(bool* a) : alive(a) { *alive = true; }
  ~Tracked() { *alive = false; }
};

TimedRoutine Forever(bool& localAlive, int& ticks) {
  Tracked t(&localAlive);
  for (;;) {
    co_await NextFrame();
    ++ticks;
  }
}

TEST_F(RoutineTest, DeactivationAndDestructionEndRoutinesAndFreeTheirFrames) {
  bool alive = false;
  int ticks = 0;
  host.StartRoutine(Forever(alive, ticks));
  Step(0.1);
  EXPECT_EQ(ticks, 1);
  host.Owner().SetActive(false);
  EXPECT_FALSE(alive) << "locals destroyed with the routine";
  Step(0.1);
  EXPECT_EQ(ticks, 1);

  host.Owner().SetActive(true);
  host.StartRoutine(Forever(alive, ticks));
  host.Owner().Destroy();
  Step(0.1);
  EXPECT_FALSE(alive);
  EXPECT_EQ(world().Routines().Count(), 0u);
}

TimedRoutine DeactivatesItsOwner(Component& owner, int& afterDeactivate, bool& localAlive) {
  Tracked t(&localAlive);
  co_await NextFrame();
  owner.Owner().SetActive(false);
  ++afterDeactivate;  // finishes its current step
  co_await NextFrame();
  ++afterDeactivate;  // never reached
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
  int after = 0;
  bool alive = false;
  host.StartRoutine(DeactivatesItsOwner(host, after, alive));
  Step(0.1);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(alive);
  Step(0.1);
  EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, StartingOnAnInactiveComponentIsRefusedWithAnError) {
  host.Owner().SetActive(false);
  bool done = false;
  RoutineHandle h = host.StartRoutine(WaitThenMark(GameSeconds{0}, done));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(log.TakeError("is not active; the routine was not started"));
}

TEST_F(RoutineTest, AComponentOfNoObjectRefusesRoutinesWithoutCrashing) {
  Component loose;
  bool done = false;
  RoutineHandle h = loose.StartRoutine(WaitThenMark(GameSeconds{0}, done));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(log.TakeError("is not active; the routine was not started"));
  loose.StopRoutine(h);
  loose.StopAllRoutines();
  EXPECT_FALSE(done);
}

TEST_F(RoutineTest, StopOneRoutineLeavesTheOthers) {
  bool a = false, b = false;
  RoutineHandle ha = host.StartRoutine(WaitThenMark(GameSeconds{0.1}, a));
  host.StartRoutine(WaitThenMark(GameSeconds{0.1}, b));
  host.StopRoutine(ha);
  Step(0.2);
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
}

class TimerTest : public test::WorldFixture {};

TEST_F(TimerTest, GameTimersStandStillUnderScaleZeroRealOnesDoNot) {
  int game = 0, real = 0;
  auto g = world().Timers().After(TimeKind::Game, 0.3, [&] { ++game; });
  auto r = world().Timers().After(TimeKind::Real, 0.3, [&] { ++real; });
  world().SetTimeScale(0);
  Step(0.5);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  world().SetTimeScale(1);
  Step(0.29);  // the scale in force at a frame's start applies to that whole frame
  EXPECT_EQ(game, 0);
  Step(0.02);
  EXPECT_EQ(game, 1);
}

TEST_F(TimerTest, IntervalsFireEachPeriodAndStopWhenDisposed) {
  int n = 0;
  auto every = world().Timers().Every(TimeKind::Game, 0.1, 0.1, [&] { ++n; });
  for (int i = 0; i < 10; ++i) Step(0.05);
  EXPECT_EQ(n, 5);
  every.Dispose();
  Step(0.5);
  EXPECT_EQ(n, 5);
}

TEST_F(TimerTest, ATimerDisposingItselfOrSchedulingAnotherIsSafe) {
  int n = 0;
  Subscription self;
  self = world().Timers().Every(TimeKind::Game, 0, 0, [&] {
    ++n;
    self.Dispose();
  });
  Subscription chained;
  auto first = world().Timers().After(
      TimeKind::Game, 0, [&] { chained = world().Timers().After(TimeKind::Game, 0, [&] { n += 10; }); });
  Step(0.01);
  EXPECT_EQ(n, 1) << "work scheduled during a timer run waits for the next frame";
  Step(0.01);
  EXPECT_EQ(n, 11);
}

TEST_F(TimerTest, WorkPostedFromAnotherThreadRunsInTheFrameLoop) {
  int ran = 0;
  std::thread worker([q = world().MainQueue(), &ran] { q->Post([&ran] { ++ran; }); });
  worker.join();
  EXPECT_EQ(ran, 0);
  Step(0.01);
  EXPECT_EQ(ran, 1);
}

TEST_F(TimerTest, GameDeltaIsRealDeltaTimesScaleAtFrameStart) {
  world().SetTimeScale(0.5);
  Step(0.2);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.2f);
  EXPECT_NEAR(Time::GameTime(), 0.1, 1e-9);
  EXPECT_NEAR(Time::RealTime(), 0.2, 1e-9);
  EXPECT_EQ(Time::FrameCount(), 1);
}

}  // namespace
