// Two processes opening the same fresh folder at the same moment (the program's folder lock keeps a
// second app out, but nothing stops another program, or a copy without the lock, from opening the
// file): both must end with one sound store holding what each wrote, and neither may take the
// other's half-made file for damaged or foreign.
//
// ILLUSIONS_RACE_ROUNDS (default 12) runs more rounds.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/Log.h"
#include "platform/sqlite/SqliteStore.h"
#include "platform/store/StoreTestSupport.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

int Rounds() {
  const char* text = std::getenv("ILLUSIONS_RACE_ROUNDS");
  return text && *text ? std::atoi(text) : 12;
}

TEST(SqliteStoreRace, TwoFirstOpensAtOnceMakeOneSoundStore) {
  for (int round = 0; round < Rounds(); ++round) {
    SCOPED_TRACE(round);
    test::TempDir dir;
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    auto opener = [&](int id) {
      return [&, id](int fd) {
        close(go[1]);
        char byte;
        while (read(go[0], &byte, 1) < 0 && errno == EINTR) {
        }  // end of file: the parent let both go
        rt::Log::SetSink([fd](rt::LogLevel level, std::string_view text) {
          test::WriteAll(fd, fmt::format("{} {}\n", rt::LogLevelName(level), text));
        });
        auto store = rt::SqliteStore::Open(dir.path());
        store->SetInt(fmt::format("from{}", id), id);
        test::WriteAll(fd, fmt::format("persistent {:d}\n", store->IsPersistent()));
        return 0;
      };
    };
    test::ChildProcess first(opener(1)), second(opener(2));
    close(go[0]);
    close(go[1]);
    for (test::ChildProcess* child : {&first, &second}) {
      EXPECT_EQ(child->ReadAll(), "persistent 1\n");
      EXPECT_EQ(child->Wait(), 0);
    }
    for (auto& entry : fs::directory_iterator(dir.path()))
      EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
    test::LogCapture log;
    auto store = rt::SqliteStore::Open(dir.path());
    EXPECT_EQ(store->GetInt("from1"), 1);
    EXPECT_EQ(store->GetInt("from2"), 2);
  }
}

}  // namespace
