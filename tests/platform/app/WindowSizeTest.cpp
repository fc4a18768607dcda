#include <gtest/gtest.h>

#include <fstream>

#include "platform/app/WindowSize.h"
#include "support/AudioFiles.h"
#include "support/LogCapture.h"

namespace {

namespace WindowSize = rt::WindowSize;

TEST(WindowSize, ParsesWidthByHeightInRangeAndNothingElse) {
  EXPECT_EQ(WindowSize::Parse("540x960"), glm::ivec2(540, 960));
  EXPECT_EQ(WindowSize::Parse("1366X768"), glm::ivec2(1366, 768));
  EXPECT_EQ(WindowSize::Parse("100x16384"), glm::ivec2(100, 16384));
  for (const char* bad : {"", "x", "540", "540x", "x960", "540x960x2", "99x960", "540x16385", "-540x960",
                          "540 x 960", "540x9.6e2", "5e2x960", "540x960 "})
    EXPECT_FALSE(WindowSize::Parse(bad)) << '"' << bad << '"';
}

TEST(WindowSize, TheLastSizeIsKeptInTheDataFolder) {
  test::TempDir dir;
  EXPECT_FALSE(WindowSize::Load(dir.path));
  WindowSize::Save(dir.path / "new", {450, 800});
  EXPECT_EQ(WindowSize::Load(dir.path / "new"), glm::ivec2(450, 800));
  WindowSize::Save(dir.path / "new", {500, 900});
  EXPECT_EQ(WindowSize::Load(dir.path / "new"), glm::ivec2(500, 900));
  std::ofstream(dir.path / "new" / "window.conf") << "huge\n";
  EXPECT_FALSE(WindowSize::Load(dir.path / "new")) << "a damaged file means: fit the screen";
}

TEST(WindowSize, AFolderThatCannotHoldItIsAWarning) {
  test::LogCapture log;
  test::TempDir dir;
  std::ofstream(dir.path / "file") << "";
  WindowSize::Save(dir.path / "file", {450, 800});
  EXPECT_TRUE(log.Take(rt::LogLevel::Warning, "window size: cannot write"));
}

}  // namespace
