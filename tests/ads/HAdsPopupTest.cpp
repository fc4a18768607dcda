#include "ads/HAdsPopup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/AdmobController.h"
#include "ads/RewardFixture.h"
#include "audio/HSound.h"
#include "platform/ads_sim/AdSimHost.h"
#include "platform/ads_sim/AdsProfile.h"
#include "platform/core/Time.h"
#include "platform/device/SystemLanguage.h"

namespace {

using rt::adsim::AdsProfile;
using rt::adsim::Viewer;

constexpr const char* kAdsFailedEn = "Failed to load the video. Check internet connection";

class HAdsPopupTest : public test::RewardFixture {
 protected:
  explicit HAdsPopupTest(bool testMode = false) : RewardFixture(testMode) {
    HAdsPopup::eventOk.Subscribe([this](bool ok) { answers += ok ? 1 : 100; }).AddTo(bag);
  }

  // The ads controller over the simulated networks, given time to load its advertisements.
  void StartAds(AdsProfile profile) {
    for (auto* kind : {&profile.primary.rewarded, &profile.secondary.rewarded}) {
      kind->loadSeconds = 0.1f;
      kind->seconds = 0.5f;
    }
    rt::adsim::SetAdsProfile(profile);
    scene().CreateRoot("Ads").AddComponent<Ads::AdmobController>();
    Run(1.5);
  }
  static bool BackSounding() { return HSound::IsPlaying(std::string(HSound::TAP_BACK_CLIP_NAME)); }

  rt::DisposableBag bag;
  int answers = 0;  // +1 per `true` on eventOk
};

class HAdsPopupTestMode : public HAdsPopupTest {
 protected:
  HAdsPopupTestMode() : HAdsPopupTest(true) {}
};

TEST_F(HAdsPopupTest, EachKindAsksItsQuestionInTheDevicesLanguage) {
  struct Row {
    const char* name;
    const char* language;
    int num, reward, cost, coin;
    const char* question;
  };
  const Row rows[] = {
      {"coins for an advertisement", "en", 0, 50, 0, 0, "View ads and get <b>50</b> coins?"},
      {"balance short", "en", 1, 50, 120, 70,
       "Not enough <b>50</b> coins.\nView ads and get <b>50</b> coins?"},
      {"purchase", "en", 2, 0, 100, 0, "Buy the selected item for <b>100</b> coins?"},
      {"unlock", "en", 3, 0, 0, 0, "Continue the game for viewing ads?"},
      {"other kinds keep the text", "en", 7, 50, 0, 0, "Continue the game for viewing ads?"},
      {"coins, Russian", "ru", 0, 50, 0, 0, "Посмотреть рекламу и получить <b>50</b> монет?"},
      {"balance short, Russian", "ru", 1, 50, 120, 70,
       "Не хватает <b>50</b> монет.\nПосмотреть рекламу и получить <b>50</b> монет?"},
      {"purchase, Russian", "ru", 2, 0, 100, 0, "Купить выбранный элемент за <b>100</b> монет?"},
      {"unlock, Russian", "ru", 3, 0, 0, 0, "Продолжить игру за просмотр рекламы?"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(rt::Device::SetLanguageOverride(row.language));
    HAdsPopup::Init(row.num, row.reward, row.cost, row.coin);
    EXPECT_TRUE(PopupOpen());
    EXPECT_TRUE(HAdsPopup::isOpen);
    EXPECT_EQ(popup().typePopup, row.num);
    EXPECT_EQ(Question(), row.question);
    TapNo();
  }
  rt::Device::SetLanguageOverride("");
}

TEST_F(HAdsPopupTest, APurchaseIsHonouredAtOnceWithoutAdvertisementOrToast) {
  HAdsPopup::Init(2, 0, 100, 0);
  TapYes();
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(PopupOpen());
  EXPECT_EQ(Toast(), "");
  EXPECT_FALSE(rt::adsim::AdSimHost::Get().IsShowingFullScreen());
}

TEST_F(HAdsPopupTestMode, TestModeRewardsWithoutAdvertisementAndSaysSo) {
  // The same Russian toast on every device.
  ASSERT_TRUE(rt::Device::SetLanguageOverride("en"));
  for (int num : {0, 1, 3, 2}) {
    SCOPED_TRACE(num);
    answers = 0;
    ForgetToast();
    HAdsPopup::Init(num, 50, 100, 30);
    TapYes();
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(Toast(), num == 2 ? "" : "Награда за рекламу.\nВ тестовом режиме");
  }
}

TEST_F(HAdsPopupTest, WithNoAdvertisementAnywhereThePopupClosesWithTheFailureToast) {
  AdsProfile offline;
  offline.primary.rewarded.fill = 0;
  offline.secondary.rewarded.fill = 0;
  StartAds(offline);
  log.Clear();  // the networks' load failures
  HAdsPopup::Init(0, 50, 0, 0);
  TapYes();
  EXPECT_FALSE(PopupOpen());
  EXPECT_EQ(Toast(), kAdsFailedEn);
  Run(1);
  EXPECT_EQ(answers, 0);
  log.Clear();
}

TEST_F(HAdsPopupTest, TheTimeScaleIsZeroWhileOpenAndComesBackWhicheverWayItCloses) {
  rt::Time::SetTimeScale(0.5f);
  struct Way {
    const char* name;
    std::function<void()> close;
    bool backSound;
  };
  const Way ways[] = {
      {"no", [this] { TapNo(); }, true},
      {"Back key", [this] { PressBack(); }, false},
      {"yes to a purchase", [this] { TapYes(); }, false},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    HSound::DestroyAllSounds();
    HAdsPopup::Init(2, 0, 100, 0);
    EXPECT_EQ(rt::Time::TimeScale(), 0);
    HAdsPopup::Init(2, 0, 100, 0);  // opened again while open
    way.close();
    EXPECT_FALSE(PopupOpen());
    EXPECT_FALSE(HAdsPopup::isOpen);
    EXPECT_EQ(rt::Time::TimeScale(), 0.5f) << "the scale found at the first opening";
    EXPECT_EQ(BackSounding(), way.backSound);
  }
}

TEST_F(HAdsPopupTest, TheBackKeyIsTakenInTheFrameItClosesThePopup) {
  HAdsPopup::Init(0, 50, 0, 0);
  EXPECT_TRUE(HAdsPopup::BackKeyTaken());
  rt::Input::KeyDown(rt::Key::Back);
  Frame();
  EXPECT_FALSE(PopupOpen());
  EXPECT_TRUE(HAdsPopup::BackKeyTaken()) << "screens must not take this press too";
  rt::Input::KeyUp(rt::Key::Back);
  Frame();
  EXPECT_FALSE(HAdsPopup::BackKeyTaken());
}

TEST_F(HAdsPopupTest, WithoutAPopupInTheSceneNothingChanges) {
  popup().Owner().Destroy();
  Frame();
  HAdsPopup::Init(0, 50, 0, 0);
  EXPECT_TRUE(log.TakeError("Не могу найти popup с рекламой"));
  EXPECT_EQ(rt::Time::TimeScale(), 1);
  EXPECT_FALSE(HAdsPopup::isOpen);
}

// The popup's outcome table, one row per network and result, on the simulated networks.
struct OutcomeRow {
  const char* name;
  bool primaryFills;
  Viewer viewer;
  float showFailure;
  int answers;  // `true`s on eventOk
  bool staysOpen;
  const char* errorLine;  // what the secondary network's failure logs, or ""
};
void PrintTo(const OutcomeRow& row, std::ostream* os) { *os << row.name; }

class HAdsPopupOutcome : public HAdsPopupTest, public ::testing::WithParamInterface<OutcomeRow> {};

TEST_P(HAdsPopupOutcome, FollowsTheTable) {
  const OutcomeRow& row = GetParam();
  AdsProfile profile;
  auto& rewarded = row.primaryFills ? profile.primary.rewarded : profile.secondary.rewarded;
  if (!row.primaryFills) profile.primary.rewarded.fill = 0;
  rewarded.viewer = row.viewer;
  rewarded.showFailure = row.showFailure;
  StartAds(profile);
  ASSERT_EQ(Ads::AdmobController::isRewardLoaded(), row.primaryFills);

  HAdsPopup::Init(0, 50, 0, 0);
  TapYes();
  Run(2);
  EXPECT_EQ(answers, row.answers);
  EXPECT_EQ(PopupOpen(), row.staysOpen);
  EXPECT_EQ(rt::Time::TimeScale(), row.staysOpen ? 0 : 1);
  EXPECT_EQ(Toast(), "");
  if (*row.errorLine) {
    EXPECT_TRUE(log.TakeError(row.errorLine));
  }
  if (row.staysOpen) {
    TapNo();
    EXPECT_EQ(rt::Time::TimeScale(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HAdsPopupOutcome,
    ::testing::Values(OutcomeRow{"primaryFinished", true, Viewer::Watch, 0, 1, false, ""},
                      OutcomeRow{"primarySkipped", true, Viewer::Skip, 0, 0, false, ""},
                      OutcomeRow{"primaryFailed", true, Viewer::Watch, 1, 0, true, ""},
                      OutcomeRow{"secondaryFinished", false, Viewer::Watch, 0, 1, false, ""},
                      OutcomeRow{"secondarySkipped", false, Viewer::Skip, 0, 0, true, ""},
                      OutcomeRow{"secondaryShowFails", false, Viewer::Watch, 1, 0, true,
                                 "VIDEO_PLAYER_ERROR"}),
    [](const auto& row) { return std::string(row.param.name); });

// The advertisement is in front of the popup, as on a device: the Back key closes it (a skip, which
// the popup answers by closing without a reward) and never reaches the popup below.
TEST_F(HAdsPopupTest, TheBackKeyDuringTheAdvertisementGoesToTheAdvertisement) {
  StartAds({});
  HAdsPopup::Init(0, 50, 0, 0);
  TapYes();
  Run(0.2);
  auto adShown = [&] {
    const std::vector<rt::SceneObject*> ads = world().FindObjectsNamed("SimulatedAd");
    return !ads.empty() && ads.front()->ActiveInHierarchy();
  };
  ASSERT_TRUE(adShown());
  PressBack();
  EXPECT_FALSE(adShown());
  Run(2);
  EXPECT_EQ(answers, 0);
  EXPECT_FALSE(PopupOpen());
  EXPECT_EQ(rt::Time::TimeScale(), 1);
}

TEST_F(HAdsPopupTest, AFailedPrimaryShowLetsYesBePressedAgain) {
  AdsProfile profile;
  profile.primary.rewarded.showFailure = 1;
  StartAds(profile);
  HAdsPopup::Init(0, 50, 0, 0);
  TapYes();
  Run(1);
  ASSERT_TRUE(PopupOpen());
  rt::adsim::AdsProfile watching;
  rt::adsim::SetAdsProfile(watching);
  Run(1.5);  // the reload after the failure
  TapYes();
  Run(7);
  EXPECT_EQ(answers, 1);
  EXPECT_FALSE(PopupOpen());
}

}  // namespace
