#include <gtest/gtest.h>

#include "support/WorldFixture.h"
#include "util/Rx.h"

namespace {

class RxShortcutsTest : public test::WorldFixture {
 protected:
  struct Host : rt::Component {};
  Host& host = scene().CreateRoot("host").AddComponent<Host>();
};

TEST_F(RxShortcutsTest, TimerRunsOnScaledGameTime) {
  world().SetTimeScale(0.5f);
  int fired = 0;
  rt::Rx::Timer(2).Subscribe([&](rt::Unit) { ++fired; }).AddTo(host);
  world().StepFor(3.9, 0.1);
  EXPECT_EQ(fired, 0);
  world().StepFor(0.2, 0.1);
  EXPECT_EQ(fired, 1);
  world().StepFor(5, 0.1);
  EXPECT_EQ(fired, 1) << "one value, then the stream ends";
}

TEST_F(RxShortcutsTest, TimerBoundToAComponentNeverFiresOnceItIsDeactivated) {
  int fired = 0;
  rt::Rx::Timer(1, host).Subscribe([&](rt::Unit) { ++fired; }).Forever();
  Step(0.5);
  host.Owner().SetActive(false);
  host.Owner().SetActive(true);
  world().StepFor(2, 0.1);
  EXPECT_EQ(fired, 0);
}

TEST_F(RxShortcutsTest, TimerBoundToAComponentNeverFiresOnceItIsDestroyed) {
  int fired = 0;
  rt::Rx::Timer(1, host).Subscribe([&](rt::Unit) { ++fired; }).Forever();
  Step(0.5);
  host.Owner().Destroy();
  world().StepFor(2, 0.1);
  EXPECT_EQ(fired, 0);
}

TEST_F(RxShortcutsTest, IntervalFiresEveryPeriodFirstAfterOnePeriod) {
  int fired = 0;
  rt::Rx::Interval(0.5).Subscribe([&](rt::Unit) { ++fired; }).AddTo(host);
  world().StepFor(0.4, 0.1);
  EXPECT_EQ(fired, 0);
  world().StepFor(1.2, 0.1);
  EXPECT_EQ(fired, 3);
}

}  // namespace
