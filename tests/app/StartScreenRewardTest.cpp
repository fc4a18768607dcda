// The start screen with the reward popup: the coins-for-an-advertisement offer, the Back key while
// the popup is open, and lock buttons named "choose".

#include <gtest/gtest.h>

#include "ads/RewardFixture.h"
#include "app/ShellFixture.h"
#include "kit/HButtonLock.h"
#include "platform/store/Store.h"

namespace {

class StartScreenRewardTest : public test::ShellFixture {
 protected:
  static constexpr glm::vec2 kLocked{-300, 400}, kOpen{300, 400};

  // The shell in test mode (rewards without advertisements) with an ads button and, on the choose
  // screen, a locked lock button (id 1: 100 coins) and an open one (id 4: no price).
  void CreateWithPopup() {
    options.isFakeLoading = true;
    options.isTestMode = true;
    options.adsButton = true;
    ui = std::make_unique<test::RewardPopupScene>(canvasObject());
    Create();
    locked = &AddLockButton(1, kLocked);
    open = &AddLockButton(4, kOpen);
    Frame();
  }
  HButtonLock& AddLockButton(int id, glm::vec2 at) {
    rt::SceneObject& o = AddImage(S(1).Owner(), "choose", {200, 120}, at).Owner();
    HButtonLock& b = o.AddComponent<HButtonLock>();
    b.nameObject = "choose";
    b.id = id;
    b.typeButton = HButtonLock::TypeButtonLock::openAllChoose;
    return b;
  }
  void GoToChoose() {
    Tap(kPlay);
    Step(0.35);
  }

  std::unique_ptr<test::RewardPopupScene> ui;
  HButtonLock* locked = nullptr;
  HButtonLock* open = nullptr;
};

TEST_F(StartScreenRewardTest, TheAdsOfferAddsCoinForAdsOnceTheAdvertisementWasWatched) {
  CreateWithPopup();
  Tap(kAds);
  ASSERT_TRUE(ui->Open());
  EXPECT_EQ(ui->Question(), "View ads and get <b>50</b> coins?");
  ui->TapYes(world());
  EXPECT_EQ(setting->coin.Value(), 50);
  EXPECT_EQ(rt::Store::Current().GetInt("coin"), 50);
  HAdsPopup::eventOk.Publish(true);
  EXPECT_EQ(setting->coin.Value(), 50) << "exactly once";
}

TEST_F(StartScreenRewardTest, BackWithThePopupOpenClosesThePopupOnly) {
  CreateWithPopup();
  Tap(kAds);
  PressBack();
  EXPECT_FALSE(ui->Open());
  EXPECT_FALSE(world().QuitRequested()) << "the start screen does not quit";
  Frame();

  GoToChoose();
  start->btnShowAds();
  PressBack();
  Step(0.35);
  EXPECT_FALSE(ui->Open());
  EXPECT_TRUE(Shown(1)) << "the choose screen stays";
  EXPECT_FALSE(Shown(0));
  PressBack();
  Step(0.35);
  EXPECT_TRUE(Shown(0)) << "the next Back is the screen's again";
}

TEST_F(StartScreenRewardTest, LockButtonsReachThePlayScreenOnlyWhenTheirItemIsOpen) {
  CreateWithPopup();
  GoToChoose();
  setting->choose = 0;
  Tap(kLocked);
  Step(0.35);
  EXPECT_TRUE(ui->Open()) << "a locked item asks";
  EXPECT_TRUE(Shown(1));
  EXPECT_FALSE(Shown(2)) << "and its illusion does not open";
  ui->TapNo(world());

  Tap(kOpen);
  Step(0.35);
  EXPECT_EQ(setting->choose, 4);
  EXPECT_TRUE(Shown(2));
  EXPECT_FALSE(Shown(1));
}

}  // namespace
