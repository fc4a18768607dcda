#include <gtest/gtest.h>

#include "platform/device/Quit.h"
#include "support/WorldFixture.h"

namespace {

class QuitTest : public test::WorldFixture {};

TEST_F(QuitTest, AsksTheCurrentWorldToQuit) {
  ASSERT_FALSE(world().QuitRequested());
  EXPECT_TRUE(rt::Device::Quit());
  EXPECT_TRUE(world().QuitRequested());
}

TEST(QuitWithoutWorld, IsAnErrorLine) {
  test::LogCapture log;
  ASSERT_EQ(rt::World::CurrentOrNull(), nullptr);
  EXPECT_FALSE(rt::Device::Quit());
  EXPECT_TRUE(log.TakeError("Quit: no world is running"));
}

}  // namespace
