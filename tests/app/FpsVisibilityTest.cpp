/*
 * Loads the main scene once per row, each time after resetting the world and the process statics,
 * and checks that the frame rate label is visible exactly when test mode or the flag asks for it.
 */
#include <gtest/gtest.h>

#include "app/MainSceneFixture.h"
#include "platform/launch/Launch.h"
#include "platform/ui/Text.h"

namespace {

class FpsVisibilityTest : public test::MainSceneFixture {};

TEST_F(FpsVisibilityTest, TheFrameRateShowsInTestModeOrWithTheFlagOnly) {
  struct Row {
    const char* name;
    bool testMode, showFps, shown;
  };
  const Row rows[] = {
      {"plain run", false, false, false},
      {"test mode", true, false, true},
      {"--fps", false, true, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ResetWorldForTest();
    rt::ProcessStatics::ResetAll();
    rt::Input::Install(world());
    rt::Launch::Set({.testMode = r.testMode, .showFps = r.showFps});
    ASSERT_TRUE(LoadMain());
    Run(0.5);
    EXPECT_EQ(Shown("Fps"), r.shown);
    if (r.shown) {
      // Run steps frames of 1/60 s, hence 60.
      EXPECT_EQ(Find("Fps")->GetComponent<rt::Text>()->GetText(), "60");
    }
  }
}

}  // namespace
