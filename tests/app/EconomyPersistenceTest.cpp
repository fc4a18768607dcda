// Coins and unlocks live in the store the moment they change: a run that earns and buys is killed
// (SIGKILL) once the purchase is in the store, and the next start finds the balance and the card.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/sqlite/SqliteStore.h"
#include "support/Subprocess.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kScripts = fs::path(ILLUSIONS_SOURCE_DIR) / "tests" / "app";

// The store's int at `key` as another process sees it now; -1 when unset.
int StoredInt(const fs::path& data, const std::string& key) {
  return rt::SqliteStore::Open(data)->GetInt(key, -1);
}

TEST(EconomyPersistence, CoinsAndABoughtCardSurviveAKill) {
  test::TempDir dir;
  const fs::path data = dir.path / "data";
  rt::SqliteStore::Open(data)->SetInt("policy_accept", 1);  // a user who has accepted the policy

  const std::string program = ILLUSIONS_BINARY;
  std::vector<std::string> args = {program,
                                   "--headless",
                                   "--test-mode",
                                   "--data-dir",
                                   data.string(),
                                   "--script",
                                   (kScripts / "economy_earn_and_buy.txt").string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string errFile = (dir.path / "err").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);

  // Killed as soon as the purchase is in the store (or the run ended early: a failed expectation).
  bool bought = false, ended = false;
  int status = 0;
  for (int i = 0; i < 600 && !bought && !ended; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ended = waitpid(pid, &status, WNOHANG) == pid;
    bought = !ended && StoredInt(data, "0_0_3") == 0;
  }
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  ASSERT_TRUE(bought) << "the first run: " << test::ReadAll(errFile);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  const test::ProcessResult restart =
      test::RunProcess(program, {"--headless", "--data-dir", data.string(), "--script",
                                 (kScripts / "economy_after_kill.txt").string()});
  EXPECT_EQ(restart.exitCode, 0) << restart.err;
}

}  // namespace
