#include <gtest/gtest.h>

#include <vector>

#include "DeviceFixture.h"
#include "platform/device/ScreenSleep.h"

namespace {

using rt::ScreenSleep;
using namespace rt::Device;
using Calls = std::vector<ScreenSleep>;

class ScreenSleepTest : public test::DeviceFixture {};

TEST_F(ScreenSleepTest, WithoutBackendTheSettingIsRecorded) {
  EXPECT_EQ(CurrentScreenSleep(), ScreenSleep::FollowSystem);
  SetScreenSleep(ScreenSleep::Never);
  EXPECT_EQ(CurrentScreenSleep(), ScreenSleep::Never);
  SetScreenSleep(ScreenSleep::FollowSystem);
  EXPECT_EQ(CurrentScreenSleep(), ScreenSleep::FollowSystem);
}

TEST_F(ScreenSleepTest, BackendStartsInStepAndFollowsEveryChange) {
  SetScreenSleep(ScreenSleep::Never);  // chosen before the window layer is up
  Calls calls;
  EXPECT_FALSE(SetScreenSleepBackend([&](ScreenSleep s) { calls.push_back(s); }));
  EXPECT_EQ(calls, (Calls{ScreenSleep::Never}));

  SetScreenSleep(ScreenSleep::FollowSystem);
  SetScreenSleep(ScreenSleep::Never);
  EXPECT_EQ(calls, (Calls{ScreenSleep::Never, ScreenSleep::FollowSystem, ScreenSleep::Never}));

  EXPECT_TRUE(SetScreenSleepBackend({}));
  SetScreenSleep(ScreenSleep::FollowSystem);
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_EQ(CurrentScreenSleep(), ScreenSleep::FollowSystem);
}

TEST_F(ScreenSleepTest, ResetRestoresTheDefaultAndDropsTheBackend) {
  Calls calls;
  SetScreenSleepBackend([&](ScreenSleep s) { calls.push_back(s); });
  SetScreenSleep(ScreenSleep::Never);
  rt::ProcessStatics::ResetAll();
  EXPECT_EQ(CurrentScreenSleep(), ScreenSleep::FollowSystem);
  SetScreenSleep(ScreenSleep::Never);
  EXPECT_EQ(calls, (Calls{ScreenSleep::FollowSystem, ScreenSleep::Never}));
}

}  // namespace
