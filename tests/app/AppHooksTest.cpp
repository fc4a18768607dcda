// The upward hooks are filled in one step at the start and outlive every reset; the play screen's
// way back answers whether a navigator took it.

#include <gtest/gtest.h>

#include "ads/HAdsPopup.h"
#include "app/AppHooks.h"
#include "illusions/GameMode.h"
#include "kit/RewardOffer.h"
#include "support/WorldFixture.h"

namespace {

class AppHooksTest : public test::WorldFixture {};

TEST_F(AppHooksTest, InstalledOnceTheyOutliveResetsAndNeedANavigatorToGoBack) {
  InstallAppHooks();  // the tests' start did it already: once more changes nothing
  rt::ProcessStatics::ResetAll();
  EXPECT_EQ(RewardOffer::open, &HAdsPopup::Init);
  ASSERT_TRUE(GameMode::backToChoose);
  EXPECT_FALSE(GameMode::backToChoose()) << "no StartScreen in this world";
}

}  // namespace
