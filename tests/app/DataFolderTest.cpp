// One app per data folder: a second program on the folder of a running one is refused in one line,
// and programs started together on a fresh folder never damage or move aside its store.
//
// ILLUSIONS_RACE_ROUNDS (default 4) runs more rounds of the start-together race.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/sqlite/SqliteStore.h"
#include "support/LogCapture.h"
#include "support/Subprocess.h"

namespace {

namespace fs = std::filesystem;

int Rounds() {
  const char* text = std::getenv("ILLUSIONS_RACE_ROUNDS");
  return text && *text ? std::atoi(text) : 4;
}

// Whether some process holds the folder's lock.
bool FolderHeld(const fs::path& folder) {
  const int fd = open((folder / "illusions.lock").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
  close(fd);
  return held;
}

std::vector<fs::path> DamagedFiles(const fs::path& folder) {
  std::vector<fs::path> found;
  for (auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(".damaged-") != std::string::npos)
      found.push_back(entry.path());
  return found;
}

TEST(DataFolderTest, ASecondProgramOnTheFolderOfARunningOneIsRefusedInOneLine) {
  test::TempDir dir;
  const fs::path data = dir.path / "data";
  const std::string dataArg = data.string();
  const pid_t first =
      test::SpawnInBackground(ILLUSIONS_BINARY, {"--headless", "--data-dir", dataArg, "--seconds", "100000"});
  ASSERT_GT(first, 0);
  for (int i = 0; i < 200 && !FolderHeld(data); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(FolderHeld(data)) << "the running program holds its folder";

  const test::ProcessResult second =
      test::RunProcess(ILLUSIONS_BINARY, {"--headless", "--data-dir", dataArg, "--frames", "2"});
  EXPECT_EQ(second.exitCode, 2);
  EXPECT_EQ(second.ErrLines(),
            std::vector<std::string>{"illusions: the app is already running with the data folder " + dataArg +
                                     "; close it, or name another folder with --data-dir"});
  kill(first, SIGTERM);
  int status = 0;
  waitpid(first, &status, 0);
  EXPECT_FALSE(FolderHeld(data)) << "the lock ends with the program";

  const test::ProcessResult after =
      test::RunProcess(ILLUSIONS_BINARY, {"--headless", "--data-dir", dataArg, "--frames", "2"});
  EXPECT_EQ(after.exitCode, 0) << after.err;
}

TEST(DataFolderTest, ProgramsStartedTogetherOnAFreshFolderNeverDamageItsStore) {
  for (int round = 0; round < Rounds(); ++round) {
    SCOPED_TRACE(round);
    test::TempDir dir;
    const std::string data = (dir.path / "data").string();
    test::ProcessResult results[2];
    std::thread runs[2];
    for (int i = 0; i < 2; ++i)
      runs[i] = std::thread([&, i] {
        results[i] = test::RunProcess(ILLUSIONS_BINARY, {"--headless", "--data-dir", data, "--frames", "2"});
      });
    for (auto& t : runs) t.join();
    for (const auto& r : results) {
      if (r.exitCode == 2) {
        EXPECT_EQ(r.ErrLines().size(), 1u) << r.err;
        EXPECT_NE(r.err.find("is already running with the data folder"), std::string::npos) << r.err;
      } else {
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;
      }
    }
    EXPECT_EQ(DamagedFiles(dir.path / "data"), std::vector<fs::path>{});
    test::LogCapture log;
    EXPECT_TRUE(rt::SqliteStore::Open(data)->HasKey("version")) << "the app's first start was stored";
  }
}

}  // namespace
