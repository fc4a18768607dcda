// The share button saves the loop of the illusion shown, one save at a time, and says how it went.

#include "app/ShareLoop.h"

#include <gtest/gtest.h>

#include "app/MainSceneFixture.h"
#include "illusions/GameMode.h"
#include "kit/HButton.h"
#include "kit/HToast.h"
#include "platform/device/SaveLoop.h"
#include "platform/device/SystemLanguage.h"
#include "platform/ui/Text.h"

namespace {

// A job that reports `result` at its `polls`-th poll.
class LaterJob final : public rt::Device::LoopJob {
 public:
  LaterJob(int polls, rt::Device::LoopResult result) : polls_(polls), result_(std::move(result)) {}
  std::optional<rt::Device::LoopResult> Poll() override {
    if (--polls_ > 0) return std::nullopt;
    return result_;
  }

 private:
  int polls_;
  rt::Device::LoopResult result_;
};

class ShareLoopTest : public test::MainSceneFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(rt::Device::SetLanguageOverride("en"));
    ASSERT_TRUE(LoadMain());
    Run(0.1);
    rt::SceneObject* cafe = Find("CafeWall");
    ASSERT_NE(cafe, nullptr);
    cafe->SetActive(true);  // the illusion the play screen shows
    ASSERT_EQ(GameMode::Inst()->illusionList[static_cast<std::size_t>(GameMode::Inst()->Shown())].Get(),
              cafe);
    button = &Find("Canvas")->AddComponent<HButton>();
    button->nameObject = ShareLoop::kButton;
  }
  void TapShare() { HButton::onClick.Publish(rt::Ref<HButton>(button)); }
  std::string Toast() {
    rt::SceneObject* toast = Find("Toast");
    if (!toast || !toast->ActiveInHierarchy()) return "";
    const auto texts = toast->GetComponentsInChildren<rt::Text>();
    return texts.empty() ? "" : texts.front()->GetText();
  }
  HButton* button = nullptr;
};

TEST_F(ShareLoopTest, TheShownIllusionIsSavedAndTheToastSaysWhere) {
  std::vector<std::string> asked;
  rt::Device::SetLoopSaver([&](const std::string& illusion, const std::string& title) {
    asked.push_back(illusion + " / " + title);
    return std::make_unique<LaterJob>(3, rt::Device::LoopResult{true, "/pictures/Moving café wall.webp"});
  });
  TapShare();
  EXPECT_EQ(Toast(), "Saving the loop…");
  TapShare();  // while the first one runs: ignored
  Run(0.2);
  EXPECT_EQ(asked, std::vector<std::string>{"CafeWall / Moving café wall"});
  EXPECT_EQ(Toast(), "Saved to /pictures/Moving café wall.webp");
}

TEST_F(ShareLoopTest, WithNoIllusionShownNothingIsAsked) {
  Find("CafeWall")->SetActive(false);
  TapShare();
  Run(0.2);
  EXPECT_TRUE(rt::Device::RecordedLoops().empty());
  EXPECT_EQ(Toast(), "");
}

TEST_F(ShareLoopTest, WhereNothingCanBeSavedTheToastSaysSo) {
  TapShare();  // no saver installed: recorded, not saved
  Run(0.2);
  EXPECT_EQ(rt::Device::RecordedLoops(), std::vector<std::string>{"CafeWall"});
  EXPECT_EQ(Toast(), "The loop could not be saved");
}

}  // namespace
