#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "DeviceFixture.h"
#include "platform/device/ReducedMotion.h"
#include "support/AudioFiles.h"

namespace {

using namespace rt::Device;

TEST(ReducedMotion, GtkSettingsTurnAnimationsOffOnlyWithFalseOrZero) {
  struct Row {
    const char* ini;
    bool off;
  } rows[] = {
      {"[Settings]\ngtk-enable-animations=false\n", true},
      {"[Settings]\r\ngtk-enable-animations = 0\r\n", true},
      {"gtk-enable-animations=FALSE", true},
      {"[Settings]\ngtk-enable-animations=true\n", false},
      {"[Settings]\ngtk-enable-animations=1\n", false},
      {"gtk-theme-name=Adwaita\n", false},
      {"# gtk-enable-animations=false\n", false},
      {"gtk-enable-animations-extra=false\n", false},
      {"", false},
  };
  for (const Row& row : rows) EXPECT_EQ(GtkSettingsDisableAnimations(row.ini), row.off) << row.ini;
}

class ReducedMotionTest : public test::DeviceFixture {};

TEST_F(ReducedMotionTest, ASourceAnswersElseTheDesktopsGtkFileIsRead) {
  test::TempDir home;
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  const std::string previous = saved ? saved : "";
  setenv("XDG_CONFIG_HOME", home.path.c_str(), 1);
  EXPECT_FALSE(SystemReducedMotion());  // no file
  std::filesystem::create_directories(home.path / "gtk-3.0");
  std::ofstream(home.path / "gtk-3.0" / "settings.ini") << "[Settings]\ngtk-enable-animations=false\n";
  EXPECT_TRUE(SystemReducedMotion());
  SetReducedMotionSource([] { return false; });  // a platform's own answer wins
  EXPECT_FALSE(SystemReducedMotion());
  SetReducedMotionSource(nullptr);
  EXPECT_TRUE(SystemReducedMotion());
  if (saved)
    setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
