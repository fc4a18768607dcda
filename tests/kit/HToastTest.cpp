#include "kit/HToast.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/UiGroup.h"

namespace {

class HToastTest : public test::UiFixture {
 protected:
  static constexpr double kFrame = 1.0 / 60;

  // A toast as a scene authors it: a group on the object, the text on a child, no references set.
  HToast& MakeToast() {
    rt::UiRect& rect = rt::UiBuilder::CreateRect(canvasObject(), "Toast", {800, 160});
    rect.Owner().AddComponent<rt::UiGroup>();
    rt::UiBuilder::CreateRect(rect.Owner(), "Message", {760, 120}).Owner().AddComponent<rt::Text>();
    return rect.Owner().AddComponent<HToast>();
  }
  static float Alpha(const HToast& t) { return t.Owner().GetComponent<rt::UiGroup>()->Alpha(); }
  static std::string Message(const HToast& t) {
    return t.Owner().GetComponentInChildren<rt::Text>()->GetText();
  }
  void Run(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) Step(kFrame);
  }
};

TEST_F(HToastTest, ANeverShownToastHidesOnItsFirstFrame) {
  HToast& toast = MakeToast();
  Step(kFrame);
  EXPECT_FALSE(toast.Owner().ActiveSelf());
}

TEST_F(HToastTest, FadesInStaysAndFadesOutLeavingTheObjectActive) {
  HToast& toast = MakeToast();
  Step(kFrame);
  HToast::Show("Saved");
  EXPECT_TRUE(toast.Owner().ActiveSelf());
  EXPECT_EQ(Message(toast), "Saved");
  EXPECT_EQ(Alpha(toast), 0);
  Run(0.25);
  EXPECT_FLOAT_EQ(Alpha(toast), 1);
  Run(0.7);  // 0.95 s: still staying
  EXPECT_FLOAT_EQ(Alpha(toast), 1);
  Run(0.35);  // 1.3 s: the fade-out (from 1 s, 0.2 s long) is over
  EXPECT_FLOAT_EQ(Alpha(toast), 0);
  EXPECT_TRUE(toast.Owner().ActiveSelf());
}

TEST_F(HToastTest, FadesRunOnRealTimeWhileTheStayWaitsForGameTime) {
  HToast& toast = MakeToast();
  rt::Time::SetTimeScale(0);
  HToast::Show("Paused");
  Run(0.3);
  EXPECT_FLOAT_EQ(Alpha(toast), 1);  // faded in although game time stands still
  Run(3);
  EXPECT_FLOAT_EQ(Alpha(toast), 1);  // the stay has not begun to pass
  rt::Time::SetTimeScale(1);
  Run(1.3);
  EXPECT_FLOAT_EQ(Alpha(toast), 0);
}

TEST_F(HToastTest, ASecondMessageReplacesTheFirstAndGetsAFullStay) {
  HToast& toast = MakeToast();
  HToast::Show("first");
  Run(0.6);
  HToast::Show("second");
  EXPECT_EQ(Message(toast), "second");
  EXPECT_EQ(Alpha(toast), 0);
  Run(0.9);  // 1.5 s after the first show: the first show's fade-out would be over by now
  EXPECT_FLOAT_EQ(Alpha(toast), 1);
  Run(0.4);  // 1.3 s after the second show
  EXPECT_FLOAT_EQ(Alpha(toast), 0);
}

TEST_F(HToastTest, AShowDuringTheFadeOutIsNotFadedOutByIt) {
  HToast& toast = MakeToast();
  HToast::Show("first");
  Run(1.1);  // half-way through the fade-out
  HToast::Show("second");
  Run(0.3);
  EXPECT_FLOAT_EQ(Alpha(toast), 1);
}

TEST_F(HToastTest, ShowWithoutAToastInALoadedSceneLogsAndDropsTheMessage) {
  HToast::Show("lost");
  EXPECT_TRUE(log.TakeError("Не могу найти toast"));
}

}  // namespace
