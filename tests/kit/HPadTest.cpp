#include "kit/HPad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/HSound.h"
#include "audio/SoundAssets.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/UiFixture.h"

namespace {

constexpr glm::vec2 kShown{0, 0};
constexpr glm::vec2 kHidden{0, -500};

class HPadTest : public test::UiFixture {
 protected:
  // A pad on a host object, moving the child "Panel"; activated as configured.
  HPad& Pad(bool showOnActivate, int showType = 0, int hideType = 0) {
    rt::UiRect& host = rt::UiBuilder::CreateRect(canvasObject(), "Host", {1080, 1920});
    host.Owner().SetActive(false);
    rt::UiRect& panel = rt::UiBuilder::CreateRect(host.Owner(), "Panel", {600, 400}, {123, 456});
    HPad& pad = host.Owner().AddComponent<HPad>();
    pad.padRect = panel;
    pad.showType = showType;
    pad.hideType = hideType;
    pad.isShowOnActivate = showOnActivate;
    pad.showV3 = {kShown, 7};
    pad.hideV3 = {kHidden, 7};
    host.Owner().SetActive(true);
    return pad;
  }
  static glm::vec2 Pos(HPad& pad) { return pad.padRect->AnchoredPosition(); }
  static bool PanelActive(HPad& pad) { return pad.padRect->Owner().ActiveSelf(); }
  static bool Sounding(const std::string& name) { return HSound::IsPlaying(name); }

  // Every change of the two flags after this call, as "open:1", "show:0"...
  void RecordFlags(HPad& pad) {
    pad.isOpen.Subscribe([this](bool v) { flags.push_back(std::string("open:") + (v ? "1" : "0")); })
        .AddTo(bag);
    pad.isShow.Subscribe([this](bool v) { flags.push_back(std::string("show:") + (v ? "1" : "0")); })
        .AddTo(bag);
    flags.clear();
  }

  enum class Expect { Immediate, Animated, Nothing };

  test::SoundAssets sounds{test::KitClips()};
  rt::DisposableBag bag;
  std::vector<std::string> flags;
};

TEST_F(HPadTest, ActivationShowsOrHidesAtOnce) {
  HPad& hidden = Pad(false);
  EXPECT_EQ(Pos(hidden), kHidden);
  EXPECT_FALSE(PanelActive(hidden));
  EXPECT_FALSE(hidden.isOpen.Value());
  EXPECT_FALSE(hidden.isShow.Value());

  HPad& shown = Pad(true);
  EXPECT_EQ(Pos(shown), kShown);
  EXPECT_TRUE(PanelActive(shown));
  EXPECT_TRUE(shown.isOpen.Value());
  EXPECT_EQ(shown.padRect->GetTransform().LocalPosition().z, 0);  // only x and y are used
  EXPECT_FALSE(Sounding("popupOpen"));                            // activation plays nothing
}

TEST_F(HPadTest, BtnShowTypes) {
  struct Row {
    const char* name;
    int type, showType;
    Expect expect;
  };
  const Row rows[] = {
      {"0", 0, 1, Expect::Immediate},       {"1", 1, 0, Expect::Animated},
      {"-1 as 1", -1, 1, Expect::Animated}, {"-1 as 0", -1, 0, Expect::Immediate},
      {"2", 2, 0, Expect::Nothing},         {"-1 as 5", -1, 5, Expect::Nothing},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    HPad& pad = Pad(false, row.showType);
    RecordFlags(pad);
    pad.BtnShow(row.type);
    EXPECT_TRUE(Sounding("popupOpen"));
    switch (row.expect) {
      case Expect::Immediate:
        EXPECT_EQ(flags, (std::vector<std::string>{"open:1", "show:1"}));
        EXPECT_EQ(Pos(pad), kShown);
        EXPECT_TRUE(PanelActive(pad));
        break;
      case Expect::Animated:
        EXPECT_EQ(flags, (std::vector<std::string>{"show:1"}));
        EXPECT_TRUE(PanelActive(pad));
        Step(0.15);
        EXPECT_GT(Pos(pad).y, kHidden.y);
        EXPECT_LT(Pos(pad).y, kShown.y);
        EXPECT_FALSE(pad.isOpen.Value());
        Step(0.16);
        EXPECT_EQ(Pos(pad), kShown);
        EXPECT_EQ(flags, (std::vector<std::string>{"show:1", "open:1"}));
        break;
      case Expect::Nothing:
        Step(0.5);
        EXPECT_TRUE(flags.empty());
        EXPECT_EQ(Pos(pad), kHidden);
        EXPECT_FALSE(PanelActive(pad));
        break;
    }
    pad.Owner().Destroy();
    HSound::StopAllSounds();
    Step(0.01);
  }
}

TEST_F(HPadTest, BtnHideTypes) {
  struct Row {
    const char* name;
    int type, hideType;
    Expect expect;
  };
  const Row rows[] = {
      {"0", 0, 1, Expect::Immediate},       {"1", 1, 0, Expect::Animated},
      {"-1 as 1", -1, 1, Expect::Animated}, {"-1 as 0", -1, 0, Expect::Immediate},
      {"3", 3, 0, Expect::Nothing},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    HPad& pad = Pad(true, 0, row.hideType);
    RecordFlags(pad);
    pad.BtnHide(row.type);
    EXPECT_TRUE(Sounding("popupClose"));
    switch (row.expect) {
      case Expect::Immediate:
        EXPECT_EQ(flags, (std::vector<std::string>{"open:0", "show:0"}));
        EXPECT_EQ(Pos(pad), kHidden);
        EXPECT_FALSE(PanelActive(pad));
        break;
      case Expect::Animated:
        Step(0.15);
        EXPECT_TRUE(flags.empty());  // still open and shown while it slides
        EXPECT_TRUE(PanelActive(pad));
        EXPECT_LT(Pos(pad).y, kShown.y);
        Step(0.16);
        EXPECT_EQ(Pos(pad), kHidden);
        EXPECT_EQ(flags, (std::vector<std::string>{"open:0", "show:0"}));
        EXPECT_FALSE(PanelActive(pad));
        break;
      case Expect::Nothing:
        Step(0.5);
        EXPECT_TRUE(flags.empty());
        EXPECT_EQ(Pos(pad), kShown);
        EXPECT_TRUE(PanelActive(pad));
        break;
    }
    pad.Owner().Destroy();
    HSound::StopAllSounds();
    Step(0.01);
  }
}

TEST_F(HPadTest, AnimatedShowOnAnOpenPanelClosesIt) {
  HPad& pad = Pad(true);
  pad.BtnShow(1);
  EXPECT_TRUE(Sounding("popupOpen"));
  Step(0.2);
  EXPECT_TRUE(pad.isOpen.Value());  // until the slide ends
  EXPECT_LT(Pos(pad).y, kShown.y);
  Step(0.11);
  EXPECT_FALSE(pad.isOpen.Value());
  EXPECT_FALSE(pad.isShow.Value());
  EXPECT_EQ(Pos(pad), kHidden);
  EXPECT_FALSE(PanelActive(pad));
}

TEST_F(HPadTest, AnimatedShowWhileHidingRestartsTheHideFromWhereItIs) {
  HPad& pad = Pad(true);
  pad.BtnHide(1);
  Step(0.15);
  const float midway = Pos(pad).y;
  pad.BtnShow(1);  // still open: hides again, over a full timeAnima from here
  Step(0.2);
  EXPECT_TRUE(pad.isOpen.Value());
  EXPECT_LT(Pos(pad).y, midway);
  EXPECT_GT(Pos(pad).y, kHidden.y);
  Step(0.11);
  EXPECT_FALSE(pad.isOpen.Value());
  EXPECT_EQ(Pos(pad), kHidden);
}

TEST_F(HPadTest, TheTweenThatEndsLastLeavesItsPositionAndFlags) {
  HPad& pad = Pad(false);
  pad.BtnShow(1);
  Step(0.1);
  pad.BtnHide(1);  // the show tween goes on; both write the position
  RecordFlags(pad);
  Step(0.21);  // the show has ended
  EXPECT_EQ(flags, (std::vector<std::string>{"open:1"}));
  Step(0.1);  // then the hide
  EXPECT_EQ(flags, (std::vector<std::string>{"open:1", "open:0", "show:0"}));
  EXPECT_EQ(Pos(pad), kHidden);
  EXPECT_FALSE(PanelActive(pad));
}

TEST_F(HPadTest, EachBtnShowBindsThePanelUntilDeactivation) {
  HPad& pad = Pad(false);
  const std::size_t before = pad.isShow.SubscriberCount();
  pad.BtnShow(0);
  pad.BtnShow(2);
  EXPECT_EQ(pad.isShow.SubscriberCount(), before + 2);
  pad.Owner().SetActive(false);
  EXPECT_EQ(pad.isShow.SubscriberCount(), 0u);
  pad.isShow.Set(false);
  EXPECT_TRUE(PanelActive(pad));  // no longer followed
}

}  // namespace
