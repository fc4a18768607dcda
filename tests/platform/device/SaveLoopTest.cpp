#include "platform/device/SaveLoop.h"

#include <gtest/gtest.h>
#include <webp/demux.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/core/ProcessStatics.h"
#include "support/AudioFiles.h"

namespace {

namespace fs = std::filesystem;

TEST(SaveLoop, ATitleBecomesAFileNameThatCannotEscapeItsFolder) {
  struct Row {
    const char* title;
    const char* stem;
  };
  const Row rows[] = {
      {"Moving café wall", "Moving café wall"},
      {"../../etc/passwd", "_.._etc_passwd"},
      {"-rf", "rf"},
      {".hidden", "hidden"},
      {"a\nb\tc", "a_b_c"},
      {"", "loop"},
      {"///", "___"},
  };
  for (const Row& r : rows) EXPECT_EQ(rt::Device::LoopFileStem(r.title), r.stem) << r.title;
  // 80 bytes at most, cut between characters: "ж" is two bytes.
  std::string russian;
  for (int i = 0; i < 60; ++i) russian += "ж";
  const std::string stem = rt::Device::LoopFileStem(russian);
  EXPECT_LE(stem.size(), 80u);
  EXPECT_EQ(stem.size() % 2, 0u);
}

TEST(SaveLoop, WithoutASaverTheRequestIsRecordedAndNothingIsSaved) {
  rt::ProcessStatics::ResetAll();
  auto job = rt::Device::SaveLoop("cafe", "Moving café wall");
  ASSERT_NE(job, nullptr);
  const auto result = job->Poll();
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->saved);
  EXPECT_EQ(rt::Device::RecordedLoops(), std::vector<std::string>{"cafe"});
}

// Runs the job to its end (the exporter takes about a second).
rt::Device::LoopResult Finish(rt::Device::LoopJob& job) {
  for (int i = 0; i < 1200; ++i) {
    if (auto result = job.Poll()) return *result;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return {false, "timed out"};
}

bool IsAnimatedWebP(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  WebPData data{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
  WebPDemuxer* demux = WebPDemux(&data);
  const bool animated = demux && WebPDemuxGetI(demux, WEBP_FF_FRAME_COUNT) > 1;
  WebPDemuxDelete(demux);
  return animated;
}

TEST(SaveLoop, TheDesktopExporterWritesIntoThePicturesFolderWithoutOverwriting) {
  test::TempDir dir;
  const fs::path pictures = dir.path / "Pictures";
  setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
  auto first = rt::Device::SpawnExporter(ILLUSIONS_BINARY, "cafe", "Moving café wall");
  const rt::Device::LoopResult one = Finish(*first);
  auto second = rt::Device::SpawnExporter(ILLUSIONS_BINARY, "cafe", "Moving café wall");
  const rt::Device::LoopResult two = Finish(*second);
  auto missing = rt::Device::SpawnExporter(ILLUSIONS_BINARY, "nobody", "Nobody");
  const rt::Device::LoopResult none = Finish(*missing);
  unsetenv("XDG_PICTURES_DIR");
  ASSERT_TRUE(one.saved) << one.where;
  EXPECT_EQ(fs::path(one.where), pictures / "Moving café wall.webp");
  EXPECT_TRUE(IsAnimatedWebP(one.where));
  ASSERT_TRUE(two.saved) << two.where;
  EXPECT_EQ(fs::path(two.where), pictures / "Moving café wall (2).webp");
  EXPECT_FALSE(none.saved);
  EXPECT_FALSE(fs::exists(pictures / "Nobody.webp"));
}

}  // namespace
