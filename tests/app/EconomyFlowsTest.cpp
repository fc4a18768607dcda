// The coin economy on the real main scene, on the simulated ad networks: locked cards, the reward
// popup's offers, a watched advertisement with its burst of coins, a purchase.

#include <gtest/gtest.h>

#include <string>

#include "ads/HAdsPopup.h"
#include "app/MainSceneFixture.h"
#include "illusions/HRoundChooser.h"
#include "kit/HButtonLock.h"
#include "platform/ads_sim/AdSimHost.h"
#include "platform/core/Time.h"
#include "platform/store/Store.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "pool/HPool.h"
#include "state/Setting.h"

namespace {

class EconomyFlowsTest : public test::MainSceneFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadMain());
    Run(2.6);  // the loading overlay
    ASSERT_TRUE(Tap("play"));
    Run(1);
    ASSERT_TRUE(Shown("Choose"));
  }

  // Puts card `i` in the carousel's centre, as a settled drag would.
  void Centre(int i) {
    HRoundChooser* chooser = HRoundChooser::Inst();
    chooser->contentTrans->GetTransform().SetLocalPosition(
        {-chooser->SlotWidth() * static_cast<float>(i), 0, 0});
    Frame();
    ASSERT_EQ(chooser->scrollRangeInt, i);
  }
  HButtonLock& CardButton(int i) {
    return *Find("Card" + std::to_string(i))
                ->GetTransform()
                .Find("choose")
                ->Owner()
                .GetComponent<HButtonLock>();
  }
  std::string Question() { return Find("Question")->GetComponent<rt::Text>()->GetText(); }
  static int FlyingCoins() {
    int n = 0;
    for (const auto& item : HPool::poolList.at(0)->items) n += item && item->Owner().ActiveSelf();
    return n;
  }
  Setting& setting() { return *Setting::Inst(); }
};

TEST_F(EconomyFlowsTest, CardsShowTheirLocksAndOnlyTheCentredOneTakesTaps) {
  EXPECT_EQ(CardButton(0).numLock.Value(), 0);  // free
  EXPECT_EQ(CardButton(2).numLock.Value(), 1);  // an advertisement
  EXPECT_TRUE(CardButton(2).lockImage->Owner().ActiveSelf());
  EXPECT_EQ(CardButton(3).numLock.Value(), 2);  // 100 coins
  EXPECT_TRUE(CardButton(3).coinObj->ActiveSelf());
  EXPECT_EQ(CardButton(3).costText->GetText(), "100");

  ASSERT_TRUE(Tap(CardButton(1).Owner()));  // free, but beside the centre
  Run(0.4);
  EXPECT_FALSE(Shown("Play"));
  EXPECT_FALSE(HAdsPopup::isOpen);

  Centre(3);
  ASSERT_TRUE(Tap(CardButton(3).Owner()));
  EXPECT_TRUE(Shown("AdsPopup"));
  EXPECT_EQ(Question(), "Not enough <b>100</b> coins.\nView ads and get <b>50</b> coins?");
  ASSERT_TRUE(Tap("ads_no"));
  Run(0.4);
  EXPECT_FALSE(Shown("Play")) << "a locked card never opens its illusion";
}

TEST_F(EconomyFlowsTest, AWatchedAdvertisementEarnsFiftyCoinsWithABurstAndTheyBuyACard) {
  for (int watched = 1; watched <= 2; ++watched) {
    SCOPED_TRACE(watched);
    ASSERT_TRUE(Tap("add_coins"));
    EXPECT_EQ(Question(), "View ads and get <b>50</b> coins?");
    ASSERT_TRUE(Tap("ads_yes"));
    EXPECT_TRUE(rt::adsim::AdSimHost::Get().IsShowingFullScreen()) << "the rewarded advertisement plays";
    EXPECT_FALSE(world().HasFocus()) << "as on a device, the advertisement takes the focus";
    for (int frame = 0; frame < 7 * 60 && setting().coin.Value() < 50 * watched; ++frame) Frame();
    EXPECT_EQ(setting().coin.Value(), 50 * watched);
    Frame();
    EXPECT_GT(FlyingCoins(), 0) << "coins fly to the balance";
    Run(1.5);
    EXPECT_EQ(FlyingCoins(), 0) << "and go back to their pool";
    // The popup closed (restoring the game's time) while the app was away; the focus that came
    // back after it must not bring back the pause saved when it left.
    EXPECT_TRUE(world().HasFocus());
    EXPECT_EQ(rt::Time::TimeScale(), 1) << "the game stands still";
    EXPECT_EQ(Find("CoinValue")->GetComponent<rt::Text>()->GetText(), std::to_string(50 * watched));
  }

  Centre(3);
  ASSERT_TRUE(Tap(CardButton(3).Owner()));
  EXPECT_EQ(Question(), "Buy the selected item for <b>100</b> coins?");
  ASSERT_TRUE(Tap("ads_yes"));
  EXPECT_EQ(setting().coin.Value(), 0);
  EXPECT_EQ(rt::Store::Current().GetInt("0_0_3"), 0);
  EXPECT_FALSE(CardButton(3).coinObj->ActiveSelf());
  ASSERT_TRUE(Tap(CardButton(3).Owner()));
  Run(0.4);
  EXPECT_TRUE(Shown("Play"));
  EXPECT_EQ(setting().choose, 3);
}

}  // namespace
