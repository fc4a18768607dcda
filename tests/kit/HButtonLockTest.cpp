#include "kit/HButtonLock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/RewardFixture.h"
#include "platform/store/Store.h"

namespace {

using Type = HButtonLock::TypeButtonLock;

class HButtonLockTest : public test::RewardFixture {
 protected:
  explicit HButtonLockTest(bool testMode = false) : RewardFixture(testMode) {
    HButtonLock::onClickLockButton
        .Subscribe([this](const rt::Ref<HButtonLock>& b) {
          passed.push_back(b->nameObject + ":" + std::to_string(b->id));
        })
        .AddTo(bag);
    HButtonLock::buyEvent.Subscribe([this](const std::string& name) { bought.push_back(name); }).AddTo(bag);
  }

  // A lock button as a card carries it: padlock, coin badge with its price; built inactive, so the
  // fields count at its first activation.
  HButtonLock& LockButton(int id, Type type = Type::openAllChoose, std::string idText = "",
                          glm::vec2 at = {0, -700}, std::string name = "choose") {
    rt::Image& image = AddImage(name, {300, 200}, at);
    rt::SceneObject& o = image.Owner();
    o.SetActive(false);
    HButtonLock& b = o.AddComponent<HButtonLock>();
    b.nameObject = std::move(name);
    b.id = id;
    b.typeButton = type;
    b.idText = std::move(idText);
    b.lockImage = AddImage(o, "Padlock", {60, 60});
    rt::SceneObject& badge = rt::UiBuilder::CreateRect(o, "Badge", {100, 60}).Owner();
    b.coinObj = badge;
    b.costText = rt::UiBuilder::CreateRect(badge, "Price", {100, 60}).Owner().AddComponent<rt::Text>();
    o.SetActive(true);
    return b;
  }
  void TapButton(HButtonLock& b) { TapObject(b.Owner()); }
  static bool PadlockShown(HButtonLock& b) { return b.lockImage->Owner().ActiveSelf(); }
  static bool BadgeShown(HButtonLock& b) { return b.coinObj->ActiveSelf(); }
  static int Stored(const std::string& key) { return rt::Store::Current().GetInt(key, -1); }

  rt::DisposableBag bag;
  std::vector<std::string> passed, bought;
};

class HButtonLockTestMode : public HButtonLockTest {
 protected:
  HButtonLockTestMode() : HButtonLockTest(true) {}
};

TEST_F(HButtonLockTest, TheOfferFollowsTheLockThePriceAndTheBalance) {
  struct Row {
    const char* name;
    int id;
    Type type;
    const char* idText;
    int choose, coins;
    int numLock;
    bool padlock, badge;
    const char* question;  // the popup's question after a tap; "" when the tap is passed on
    const char* warning;   // Setting's price warning for an unknown key, or ""
  };
  const Row rows[] = {
      {"price, balance covers it", 1, Type::openAllChoose, "", 0, 150, 2, false, true,
       "Buy the selected item for <b>100</b> coins?", ""},
      {"price, balance short", 1, Type::openAllChoose, "", 0, 30, 2, false, true,
       "Not enough <b>70</b> coins.\nView ads and get <b>50</b> coins?", ""},
      {"advertisement", 2, Type::openAllChoose, "", 0, 500, 1, true, false,
       "Continue the game for viewing ads?", ""},
      {"free", 3, Type::openAllChoose, "", 0, 0, 0, false, false, "", ""},
      {"free-text key", 7, Type::openAllChoose, "0_0_2", 0, 0, 1, true, false,
       "Continue the game for viewing ads?", ""},
      {"openOne keys on the chosen illusion", 1, Type::openOne, "", 4, 150, 0, false, false, "",
       "Цена не найдена <b>4_0_1</b>"},
      {"openConstantly never changes its view", 2, Type::openConstantly, "", 0, 0, 1, true, true,
       "Continue the game for viewing ads?", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    passed.clear();
    setting().choose = row.choose;
    setting().coin.Set(row.coins);
    HButtonLock& b = LockButton(row.id, row.type, row.idText);
    if (*row.warning) {
      EXPECT_TRUE(log.TakeWarning(row.warning));
    }
    EXPECT_EQ(b.numLock.Value(), row.numLock);
    EXPECT_EQ(PadlockShown(b), row.padlock);
    EXPECT_EQ(BadgeShown(b), row.badge);
    if (row.numLock == 2) {
      EXPECT_EQ(b.costText->GetText(), "100");
    }

    TapButton(b);
    if (*row.question) {
      EXPECT_TRUE(PopupOpen());
      EXPECT_EQ(Question(), row.question);
      EXPECT_TRUE(passed.empty());
      TapNo();
    } else {
      EXPECT_FALSE(PopupOpen());
      EXPECT_EQ(passed, (std::vector<std::string>{"choose:" + std::to_string(row.id)}));
    }
    EXPECT_EQ(setting().coin.Value(), row.coins) << "asking changes no coins";
    b.Owner().Destroy();
    Frame();
  }
}

TEST_F(HButtonLockTest, APurchasePaysOpensForGoodAndAnnouncesOnlyTheBuy) {
  setting().coin.Set(150);
  HButtonLock& b = LockButton(1);
  TapButton(b);
  TapYes();
  EXPECT_FALSE(PopupOpen());
  EXPECT_EQ(setting().coin.Value(), 50);
  EXPECT_EQ(Stored("coin"), 50);
  EXPECT_EQ(Stored("0_0_1"), 0);
  EXPECT_EQ(b.numLock.Value(), 0);
  EXPECT_FALSE(BadgeShown(b));
  EXPECT_EQ(bought, std::vector<std::string>{"choose"});
  EXPECT_TRUE(passed.empty()) << "the user taps again to enter";

  TapButton(b);
  EXPECT_FALSE(PopupOpen());
  EXPECT_EQ(passed, std::vector<std::string>{"choose:1"});

  b.Owner().SetActive(false);
  b.Owner().SetActive(true);
  EXPECT_EQ(b.numLock.Value(), 0) << "open from the store at the next activation";
}

TEST_F(HButtonLockTestMode, AWatchedAdvertisementEarnsCoinsAndTheItemStaysLocked) {
  setting().coin.Set(30);
  HButtonLock& b = LockButton(1);
  TapButton(b);
  TapYes();
  EXPECT_EQ(setting().coin.Value(), 80);
  EXPECT_EQ(b.numLock.Value(), 2);
  EXPECT_EQ(Stored("0_0_1"), 1);
  EXPECT_TRUE(passed.empty());
  EXPECT_TRUE(bought.empty());
}

TEST_F(HButtonLockTestMode, AnAdvertisementUnlocksForGoodUnlessOpenConstantly) {
  HButtonLock& once = LockButton(2, Type::openAllChoose, "", {-300, -700});
  TapButton(once);
  TapYes();
  EXPECT_EQ(Stored("0_0_2"), 0);
  EXPECT_EQ(once.numLock.Value(), 0);
  EXPECT_FALSE(PadlockShown(once));
  EXPECT_TRUE(passed.empty()) << "the user taps again to enter";
  TapButton(once);
  EXPECT_EQ(passed, std::vector<std::string>{"choose:2"});

  rt::Store::Current().SetInt("0_0_2", 1);
  passed.clear();
  HButtonLock& every = LockButton(2, Type::openConstantly, "", {300, -700}, "ad_entry");
  TapButton(every);
  TapYes();
  EXPECT_EQ(passed, std::vector<std::string>{"ad_entry:2"}) << "entered at once";
  EXPECT_EQ(Stored("0_0_2"), 1) << "nothing stored";
  TapButton(every);
  EXPECT_TRUE(PopupOpen()) << "the next entry asks for another advertisement";
}

TEST_F(HButtonLockTest, GodModeOpensEveryButtonAndPassesEveryTap) {
  setting().OnLockAllItem();
  HButtonLock& priced = LockButton(1, Type::openAllChoose, "", {-300, -700});
  HButtonLock& ad = LockButton(2, Type::openAllChoose, "", {300, -700});
  EXPECT_EQ(priced.numLock.Value(), 0);
  EXPECT_EQ(ad.numLock.Value(), 0);
  TapButton(priced);
  TapButton(ad);
  EXPECT_FALSE(PopupOpen());
  EXPECT_EQ(passed, (std::vector<std::string>{"choose:1", "choose:2"}));
}

TEST_F(HButtonLockTestMode, ADeclinedOfferChangesNothingAndItsReactionIsDroppedByTheNextPopup) {
  setting().coin.Set(150);
  HButtonLock& priced = LockButton(1, Type::openAllChoose, "", {-300, -700});
  HButtonLock& ad = LockButton(2, Type::openAllChoose, "", {300, -700});
  TapButton(priced);
  TapNo();
  EXPECT_EQ(setting().coin.Value(), 150);
  EXPECT_EQ(priced.numLock.Value(), 2);

  TapButton(ad);
  TapYes();
  EXPECT_EQ(ad.numLock.Value(), 0);
  EXPECT_EQ(priced.numLock.Value(), 2) << "the declined purchase did not happen";
  EXPECT_EQ(setting().coin.Value(), 150);
  EXPECT_EQ(Stored("0_0_1"), 1);
  EXPECT_TRUE(bought.empty());
}

TEST_F(HButtonLockTest, ButtonsSharingNameAndIdReactTogether) {
  LockButton(3, Type::openAllChoose, "", {-300, -700});
  HButtonLock& twin = LockButton(3, Type::openAllChoose, "", {300, -700});
  TapButton(twin);
  EXPECT_EQ(passed, (std::vector<std::string>{"choose:3", "choose:3"}));
}

TEST_F(HButtonLockTest, UnderANonInteractableGroupATapNeitherAsksNorPassesOn) {
  HButtonLock& priced = LockButton(1, Type::openAllChoose, "", {-300, -700});
  HButtonLock& free = LockButton(3, Type::openAllChoose, "", {300, -700});
  priced.Owner().AddComponent<rt::UiGroup>().interactable = false;
  free.Owner().AddComponent<rt::UiGroup>().interactable = false;
  TapButton(priced);
  TapButton(free);
  EXPECT_FALSE(PopupOpen());
  EXPECT_TRUE(passed.empty());
}

}  // namespace
