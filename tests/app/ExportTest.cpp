// `illusions --export`: one loop of an illusion, seamless, from the program itself.

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "support/AudioFiles.h"
#include "support/Subprocess.h"

namespace {

namespace fs = std::filesystem;

class ExportTest : public ::testing::Test {
 protected:
  // Runs the program as a child process with "--export" put in front of the given arguments.
  // TMPDIR points into the fixture's own folder, so temporary files placed by that variable stay
  // inside the test.
  test::ProcessResult Export(std::vector<std::string> args) {
    args.insert(args.begin(), "--export");
    return test::RunProcess(ILLUSIONS_BINARY, args, {"TMPDIR=" + dir.path.string()});
  }
  // Mean difference per channel of two PNG files of one size (255 when either cannot be read).
  static double MeanDifference(const fs::path& a, const fs::path& b) {
    // IMG_Load gives null on failure and SDL_FreeSurface accepts null, so both frees below run on
    // every path.
    SDL_Surface* x = IMG_Load(a.c_str());
    SDL_Surface* y = IMG_Load(b.c_str());
    double mean = 255;
    // The buffers are walked byte by byte, so size and pixel width must agree first. A mismatch
    // leaves 255, the largest mean possible, which fails the checks that two pictures are alike.
    if (x && y && x->w == y->w && x->h == y->h && x->format->BytesPerPixel == y->format->BytesPerPixel) {
      const auto* p = static_cast<const std::uint8_t*>(x->pixels);
      const auto* q = static_cast<const std::uint8_t*>(y->pixels);
      const std::size_t n = static_cast<std::size_t>(x->pitch) * x->h;
      double sum = 0;
      for (std::size_t i = 0; i < n; ++i) sum += std::abs(int(p[i]) - int(q[i]));
      mean = sum / double(n);
    }
    SDL_FreeSurface(x);
    SDL_FreeSurface(y);
    return mean;
  }
  static std::size_t FilesIn(const fs::path& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}));
  }
  test::TempDir dir;
};

TEST_F(ExportTest, TheFrameAfterTheLastIsTheFirst) {
  // The test never creates this folder: the export has to make it, and writes one PNG per frame
  // there.
  const fs::path loop = dir.path / "loop/";
  const test::ProcessResult one = Export({"cafe", loop.string(), "--size", "108x192"});
  ASSERT_EQ(one.exitCode, 0) << one.err;
  int frames = 0;
  double seconds = 0;
  ASSERT_EQ(std::sscanf(one.out.c_str() + one.out.find('('), "(%d frames, %lf s loop)", &frames, &seconds), 2)
      << one.out;
  ASSERT_GT(frames, 10);
  EXPECT_EQ(FilesIn(loop), static_cast<std::size_t>(frames));
  // The same frames and one more, at the same frame time.
  const fs::path longer = dir.path / "longer/";
  // One frame more at an unchanged frame time. If the loop were 240 frames in 4 s, this would ask
  // for 4 * 241 / 240 = 4.016667 s.
  const std::string extra = std::to_string(seconds * (frames + 1) / frames);
  const test::ProcessResult two = Export({"cafe", longer.string(), "--size", "108x192", "--seconds", extra});
  ASSERT_EQ(two.exitCode, 0) << two.err;
  ASSERT_EQ(FilesIn(longer), static_cast<std::size_t>(frames + 1));
  char first[32], after[32], middle[32];
  std::snprintf(first, sizeof first, "frame-%04d.png", 0);
  // Numbering starts at 0, so the loop's last frame is frames - 1 and this index exists in the
  // longer run only. In a seamless loop it shows the picture of frame 0 again.
  std::snprintf(after, sizeof after, "frame-%04d.png", frames);
  std::snprintf(middle, sizeof middle, "frame-%04d.png", frames / 4);
  EXPECT_LT(MeanDifference(loop / first, longer / after), 0.5) << "the loop has a seam";
  EXPECT_LT(MeanDifference(loop / first, longer / first), 0.01) << "the two runs differ";
  // Without this check a frozen export would pass the seam check above, since all its frames would
  // be equal.
  EXPECT_GT(MeanDifference(loop / first, loop / middle), 2.0) << "the picture does not move";
}

TEST_F(ExportTest, AStillIllusionIsOneFrame) {
  const fs::path folder = dir.path / "still/";
  const test::ProcessResult r = Export({"snakes", folder.string(), "--size", "54x96"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(FilesIn(folder), 1u);
}

TEST_F(ExportTest, BadRequestsAreOneLineAndAnExitOfTwo) {
  struct Row {
    std::vector<std::string> args;
    const char* says;
  };
  const std::string out = (dir.path / "x.webp").string();
  // The last row is well formed, but its illusion does not close its loop in the time allowed, so
  // it is refused like a bad argument.
  const Row rows[] = {
      {{"nobody", out}, "no illusion \"nobody\" (there are: "},
      {{"cafe", (dir.path / "x.mov").string()}, "the format is named by the extension"},
      {{"cafe", out, "--size", "10x10"}, "expected WxH with sides from 16 to 4096 pixels"},
      {{"cafe", out, "--size", "big"}, "expected WxH"},
      {{"cafe", out, "--speed", "9"}, "expected a speed from 0.25 to 2"},
      {{"tunnel", out}, "does not repeat within 12 s"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.args[0] + " " + r.says);
    const test::ProcessResult result = Export(r.args);
    EXPECT_EQ(result.exitCode, 2);
    ASSERT_EQ(result.ErrLines().size(), 1u) << result.err;
    EXPECT_NE(result.err.find(r.says), std::string::npos) << result.err;
  }
  EXPECT_FALSE(fs::exists(out));
}

TEST_F(ExportTest, AFolderThatCannotBeWrittenFailsTheRun) {
  const test::ProcessResult r =
      Export({"cafe", (dir.path / "missing" / "x.gif").string(), "--size", "54x96"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("cannot be written"), std::string::npos) << r.err;
}

}  // namespace
