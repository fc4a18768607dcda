// Every illusion of the main scene, drawn headless at 60 frames a second at the highest speed the
// options allow, passes the photosensitivity check of support/FlashAnalysis.h. One test per
// illusion of the collection (illusions/Collection.h, made from the collection's source), so each
// runs on its own (and in parallel under ctest).
//
// Frames are drawn at half the canvas's size (540 x 960) and analysed in blocks of 2 x 2 pixels, one
// for 4 x 4 canvas units, which keeps the run short, also under the sanitizers; the rule's squares of
// 360 units are then 90 blocks a side. Drawing smaller instead would alias fine patterns into
// flicker that no screen shows. Set ILLUSIONS_FLASH_REPORT=1 to print each illusion's figures.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/MainSceneFixture.h"
#include "illusions/Collection.h"
#include "illusions/GMove.h"
#include "illusions/GRotation.h"
#include "illusions/GScale.h"
#include "illusions/GStep.h"
#include "illusions/GSwing.h"
#include "illusions/GameMode.h"
#include "platform/sdl/SdlDisplay.h"
#include "state/HPreferences.h"
#include "support/FlashAnalysis.h"

namespace {

constexpr int kWidth = 540, kHeight = 960, kBlock = 2;
constexpr double kUnitsPerPixel = 1080.0 / kWidth;
constexpr float kHighestSpeed = 2.0f;
constexpr double kSeconds = 5.5;

class PhotosafetyTest : public test::MainSceneFixture, public ::testing::WithParamInterface<std::size_t> {
 protected:
  // Loads the main scene at the highest speed and opens the play screen, without its countdown.
  const std::vector<rt::Ref<rt::SceneObject>>* OpenPlayScreen() {
    if (!LoadMain()) return nullptr;
    HPreferences::speedMain().Set(kHighestSpeed);
    HPreferences::timerEnabled().Set(false);
    Run(3);
    if (!Tap("play")) return nullptr;
    Run(1);
    if (!Tap(CentredChoose())) return nullptr;  // the first card, free
    Run(1);
    if (!Shown("Play")) return nullptr;
    return &GameMode::Inst()->illusionList;
  }
};

bool Moves(const rt::SceneObject& illusion) {
  return illusion.GetComponent<GMove>() || illusion.GetComponent<GRotation>() ||
         illusion.GetComponent<GScale>() || illusion.GetComponent<GSwing>() || illusion.GetComponent<GStep>();
}

TEST_F(PhotosafetyTest, TheSceneHoldsTheCollectionInItsOrder) {
  const auto* illusions = OpenPlayScreen();
  ASSERT_TRUE(illusions);
  ASSERT_EQ(illusions->size(), test::kCollection.size());
  for (std::size_t i = 0; i < illusions->size(); ++i)
    EXPECT_EQ((*illusions)[i]->Name(), test::kCollection[i]) << "illusion " << i;
}

TEST_P(PhotosafetyTest, IllusionPassesTheFlashRulesAtTheHighestSpeed) {
  std::string error;
  auto display = rt::SdlDisplay::Open({rt::DisplayOptions::Mode::Headless, kWidth, kHeight}, error);
  ASSERT_TRUE(display) << error;
  const auto* illusions = OpenPlayScreen();
  ASSERT_TRUE(illusions);
  ASSERT_LT(GetParam(), illusions->size());
  for (const rt::Ref<rt::SceneObject>& other : *illusions) other->SetActive(false);
  rt::SceneObject& illusion = *(*illusions)[GetParam()];
  illusion.SetActive(true);
  Frame();  // the switch from the illusion shown before is no flash of this one

  test::FlashAnalysis analysis(kWidth, kHeight, 1 / kFrame, kUnitsPerPixel, kBlock);
  std::vector<uint32_t> first, frame;
  bool changed = false;
  for (int f = 0; f < static_cast<int>(kSeconds / kFrame); ++f) {
    ASSERT_TRUE(display->ReadPixels(frame));
    analysis.AddFrame(frame.data(), kWidth);
    if (f == 0) first = frame;
    changed = changed || frame != first;
    Frame();
  }
  const test::FlashAnalysis::Result r = analysis.Finish();
  char figures[256];
  std::snprintf(figures, sizeof figures,
                "%s: %d frames; at most %.1f flashes (red %.1f) a second at a point; worst square %.1f %% "
                "(red %.1f %%) flashing too often",
                illusion.Name().c_str(), r.frames, r.MaxFlashesPerSecond(), r.MaxRedFlashesPerSecond(),
                r.worstShare * 100, r.worstRedShare * 100);
  if (std::getenv("ILLUSIONS_FLASH_REPORT")) std::printf("%s\n", figures);
  EXPECT_TRUE(r.Passes()) << figures;
  EXPECT_EQ(changed, Moves(illusion)) << illusion.Name() << ": a driven illusion moves, a still one does not";
}

INSTANTIATE_TEST_SUITE_P(Collection, PhotosafetyTest,
                         ::testing::Range<std::size_t>(0, test::kCollection.size()),
                         [](const ::testing::TestParamInfo<std::size_t>& param) {
                           return std::string(test::kCollection[param.param]);
                         });

}  // namespace
