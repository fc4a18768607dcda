// The start screen's spiral: a round disc that turns slowly, photosafe at the highest speed the
// options allow. Frames are drawn headless at half the canvas's size (540 x 960), as the
// illusions' photosafety test draws them.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "app/MainSceneFixture.h"
#include "platform/sdl/SdlDisplay.h"
#include "state/HPreferences.h"
#include "support/FlashAnalysis.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr float kHighestSpeed = 2.0f;

class StartScreenLogoTest : public test::MainSceneFixture {
 protected:
  // The start screen at `speed`, past the loading overlay and the logo's entrance.
  void OpenStart(float speed) {
    HPreferences::speedMain().Set(speed);
    ASSERT_TRUE(LoadMain());
    Run(3.5);
    ASSERT_TRUE(Shown("Start"));
  }
  float Turn() const {
    const glm::quat q = const_cast<StartScreenLogoTest*>(this)->Find("Logo")->GetTransform().LocalRotation();
    return glm::degrees(glm::roll(q));
  }
};

TEST_F(StartScreenLogoTest, TurnsSlowlyAtEverySpeed) {
  for (float speed : {1.0f, kHighestSpeed}) {
    SCOPED_TRACE(speed);
    RestartProcess();
    OpenStart(speed);
    const float before = Turn();
    Run(2);
    const float degreesPerSecond = std::abs(std::remainder(Turn() - before, 360.0f)) / 2;
    EXPECT_GT(degreesPerSecond, 2) << "the spiral stands still";
    EXPECT_LE(degreesPerSecond, 20) << "slowly: a turn in 18 s or more";
  }
}

TEST_F(StartScreenLogoTest, IsARoundDiscWithAClearRimAndPhotosafe) {
  std::string error;
  auto display = rt::SdlDisplay::Open({rt::DisplayOptions::Mode::Headless, kWidth, kHeight}, error);
  ASSERT_TRUE(display) << error;
  OpenStart(kHighestSpeed);

  // Round: along every direction the disc's outermost twenty-fourth is its white rim, whatever
  // stripe ends there, so the outline reads as a circle as it turns.
  std::vector<uint32_t> frame;
  ASSERT_TRUE(display->ReadPixels(frame));
  const glm::vec2 centre{kWidth / 2.0f, kHeight / 2.0f - 190 / 2.0f};  // the logo at canvas (0, 190)
  const float radius = 310 / 2.0f * 248 / 256;                         // the disc in its 620-unit sprite
  int dark = 0;
  for (int ray = 0; ray < 72; ++ray) {
    const float a = glm::radians(5.0f * static_cast<float>(ray));
    for (float r = radius * (1 - 1.0f / 24); r < radius - 2; r += 0.5f) {  // inside its smoothed edge
      const glm::ivec2 p = glm::ivec2(glm::round(centre + r * glm::vec2(std::cos(a), std::sin(a))));
      const uint32_t c = frame[static_cast<std::size_t>(p.y) * kWidth + static_cast<std::size_t>(p.x)];
      const int least = std::min({static_cast<int>((c >> 16) & 0xff), static_cast<int>((c >> 8) & 0xff),
                                  static_cast<int>(c & 0xff)});
      dark += least < 200;
    }
  }
  EXPECT_EQ(dark, 0) << dark << " points of the rim's band that show the stripes or the background";

  test::FlashAnalysis analysis(kWidth, kHeight, 1 / kFrame, 1080.0 / kWidth, 2);
  for (int f = 0; f < static_cast<int>(5.5 / kFrame); ++f) {
    ASSERT_TRUE(display->ReadPixels(frame));
    analysis.AddFrame(frame.data(), kWidth);
    Frame();
  }
  const test::FlashAnalysis::Result r = analysis.Finish();
  EXPECT_TRUE(r.Passes()) << "at most " << r.MaxFlashesPerSecond()
                          << " flashes a second at a point; worst square " << r.worstShare * 100
                          << " % flashing too often";
}

}  // namespace
