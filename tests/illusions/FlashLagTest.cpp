// The flash-lag illusion depends on two drivers keeping step: the bar's turn (GRotation) and the
// flash's one step in forty (GStep). In the frames themselves the flashed segments must stand in
// line with the bar (the lag is the viewer's), at every speed the slider offers.

#include <gtest/gtest.h>

#include <cmath>

#include "app/MainSceneFixture.h"
#include "illusions/GameMode.h"
#include "state/HPreferences.h"

namespace {

class FlashLagTest : public test::MainSceneFixture, public ::testing::WithParamInterface<float> {
 protected:
  // Angle of an object's local x axis, degrees, folded to 0..180 (a bar has no head).
  static float Heading(const rt::SceneObject& o) {
    const float z = o.GetTransform().LocalEulerAngles().z;
    return std::fmod(std::fmod(z, 180.0f) + 180.0f, 180.0f);
  }
};

// While the flash shows, the bar turns 9 degrees at any speed; the flash stands where the bar is
// half-way through.
constexpr float kHalfFlash = 4.5f;

TEST_P(FlashLagTest, TheFlashShowsOncePerTurnInLineWithTheBar) {
  const float speed = GetParam();
  ASSERT_TRUE(LoadMain());
  HPreferences::speedMain().Set(speed);
  HPreferences::timerEnabled().Set(false);
  Run(3);
  ASSERT_TRUE(Tap("play"));
  Run(1);
  ASSERT_TRUE(Tap(CentredChoose()));
  Run(1);
  rt::SceneObject* illusion = Find("FlashLag");
  ASSERT_TRUE(illusion);
  for (const rt::Ref<rt::SceneObject>& other : GameMode::Inst()->illusionList) other->SetActive(false);
  illusion->SetActive(true);
  const rt::SceneObject& bar = illusion->GetTransform().Find("Bar")->Owner();
  const rt::SceneObject& flash = illusion->GetTransform().Find("Flash")->Owner();
  const double turn = 4 / speed;  // seconds: 90 degrees a second at speed 1
  const float perFrame = 90 * speed * static_cast<float>(kFrame);
  int flashes = 0;
  bool shown = false;
  for (int f = 0; f < static_cast<int>(2.5 * turn / kFrame); ++f) {
    Frame();
    const bool now = flash.ActiveInHierarchy();
    if (now && !shown) ++flashes;
    shown = now;
    if (!now) continue;
    float off = std::abs(Heading(bar) - Heading(flash));
    off = std::min(off, 180 - off);
    // Half the flash away at most, and a frame more for the drivers' order within a frame.
    ASSERT_LE(off, kHalfFlash + perFrame) << "frame " << f;
  }
  EXPECT_EQ(flashes, 3);  // at the start and after each of two turns
  illusion->SetActive(false);
  EXPECT_FALSE(flash.ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Speeds, FlashLagTest, ::testing::Values(0.25f, 1.0f, 2.0f));

}  // namespace
