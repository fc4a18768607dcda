#include <gtest/gtest.h>

#include "support/WorldFixture.h"

namespace {

class TimerToleranceTest : public test::WorldFixture {};

// 120 frames of 1/60 s sum to 1.9999999999999978 s: the interval's second tick is due then, not a
// frame later.
TEST_F(TimerToleranceTest, IntervalFiresOnTheFrameItIsDueDespiteRounding) {
  int ticks = 0;
  rt::Subscription s = world().Timers().Every(rt::TimeKind::Game, 1, 1, [&] { ++ticks; });
  for (int frame = 1; frame <= 180; ++frame) {
    Step(1.0 / 60);
    if (frame % 60 == 0 || frame % 60 == 59) {
      EXPECT_EQ(ticks, frame / 60) << "at frame " << frame;
    }
  }
}

}  // namespace
