// The store against SIGKILL at random moments: a child process writes a seeded stream of changes and
// acknowledges each one after its call returns; the test kills it, hundreds of times, some of them
// during the first open of a fresh folder, and checks after each kill that the file is intact and
// holds every acknowledged change.
//
// ILLUSIONS_KILL_ROUNDS (default 300) and ILLUSIONS_KILL_SEED (default: a fixed seed) make longer or
// other runs; a failure names the seed and the round, which replay it.

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "platform/sqlite/SqliteStore.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/StoreTestSupport.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using rt::SqliteStore;
using rt::StoreValue;

constexpr int kKeys = 16;           // "k0".."k15", plus "coin"
constexpr int kOpsPerChild = 4000;  // a child that is never killed stops here

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

// One change of the stream: set a key to a value, delete it, or add to the coin balance.
struct Op {
  enum class Kind { Set, Delete, AddCoins } kind;
  std::string key;
  StoreValue value;
  int coins = 0;
};

// Op `index` of the stream `seed`; the same on both sides of the pipe.
Op MakeOp(std::uint64_t seed, std::uint64_t index) {
  std::mt19937_64 gen(seed * 0x9E3779B97F4A7C15ull + index);
  auto pick = [&](std::uint64_t n) { return static_cast<int>(gen() % n); };
  Op op{Op::Kind::Set, fmt::format("k{}", pick(kKeys)), 0};
  const int what = pick(20);
  if (what < 5) {
    op.kind = Op::Kind::AddCoins;
    op.key = "coin";
    op.coins = pick(2000) - 900;
  } else if (what < 7) {
    op.kind = Op::Kind::Delete;
  } else if (what < 11) {
    const int special[] = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    op.value = pick(4) == 0 ? special[pick(4)] : static_cast<int>(gen());
  } else if (what < 15) {
    const float special[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(), -0.0f,
                             std::numeric_limits<float>::denorm_min()};
    op.value = pick(3) == 0 ? special[pick(5)]
                            : std::ldexp(static_cast<float>(gen() % 100000) - 50000, pick(40) - 20);
  } else {
    // Mostly short, sometimes long (spanning overflow pages), any bytes including NUL.
    std::string s(pick(4) == 0 ? pick(40000) : pick(64), '\0');
    for (char& c : s) c = static_cast<char>(gen());
    op.value = std::move(s);
  }
  return op;
}

// The balance never goes below zero: a purchase the user cannot afford does not happen.
int CoinsAfter(int balance, int coins) { return balance + coins < 0 ? balance : balance + coins; }

void Apply(const Op& op, rt::KeyValueStore& store) {
  switch (op.kind) {
    case Op::Kind::AddCoins:
      store.SetInt("coin", CoinsAfter(store.GetInt("coin"), op.coins));
      break;
    case Op::Kind::Delete:
      store.DeleteKey(op.key);
      break;
    case Op::Kind::Set:
      if (auto* i = std::get_if<int>(&op.value))
        store.SetInt(op.key, *i);
      else if (auto* f = std::get_if<float>(&op.value))
        store.SetFloat(op.key, *f);
      else
        store.SetString(op.key, std::get<std::string>(op.value));
      break;
  }
}

std::vector<std::string> AllKeys() {
  std::vector<std::string> keys{"coin"};
  for (int i = 0; i < kKeys; ++i) keys.push_back(fmt::format("k{}", i));
  return keys;
}

// Where `store` and `model` differ ("" when they hold the same); floats compare by value, NaN
// equal to NaN (the file keeps no NaN payload).
std::string Difference(rt::KeyValueStore& store, rt::KeyValueStore& model) {
  for (const std::string& key : AllKeys()) {
    const auto type = store.TypeOf(key);
    if (type != model.TypeOf(key)) return fmt::format("\"{}\" is of another type or missing", key);
    if (!type) continue;
    switch (*type) {
      case rt::StoreType::Int:
        if (store.GetInt(key) != model.GetInt(key))
          return fmt::format("\"{}\" is {}, expected {}", key, store.GetInt(key), model.GetInt(key));
        break;
      case rt::StoreType::Float: {
        const float a = store.GetFloat(key), b = model.GetFloat(key);
        if (!(a == b || (std::isnan(a) && std::isnan(b))))
          return fmt::format("\"{}\" is {}, expected {}", key, a, b);
        break;
      }
      case rt::StoreType::String:
        if (store.GetString(key) != model.GetString(key)) return fmt::format("\"{}\" holds other bytes", key);
        break;
    }
  }
  return "";
}

// SQLite's full check of the file, through a second connection (the store's stays open).
std::string IntegrityOf(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string result;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
  }
  if (result.empty()) result = fmt::format("cannot check: {}", sqlite3_errmsg(db));
  sqlite3_close(db);
  return result;
}

TEST(SqliteStoreKill, EveryAcknowledgedWriteSurvivesKillsAtRandomMoments) {
  const std::uint64_t seed = EnvNumber("ILLUSIONS_KILL_SEED", 20261224);
  const std::uint64_t rounds = EnvNumber("ILLUSIONS_KILL_ROUNDS", 300);
  std::mt19937_64 moments(seed);
  std::unique_ptr<test::TempDir> dir;
  rt::MemoryStore model;   // the store after the `done` changes the file holds
  std::uint64_t done = 0;  // changes of the stream in the file
  int killedInFirstOpen = 0, killedWriting = 0;

  for (std::uint64_t round = 0; round < rounds; ++round) {
    SCOPED_TRACE(fmt::format("ILLUSIONS_KILL_SEED={} round {}", seed, round));
    const bool fresh = !dir || moments() % 8 == 0;
    if (fresh) {
      dir = std::make_unique<test::TempDir>();
      model.DeleteAll();
      done = 0;
    }
    const fs::path data = dir->path() / "data";  // created by the child's first open
    const std::uint64_t from = done;

    test::ChildProcess child([&](int fd) {
      test::LogCapture quiet;  // the child's lines stay in the child
      auto store = SqliteStore::Open(data);
      if (!store->IsPersistent()) return 2;
      for (std::uint64_t i = from; i < from + kOpsPerChild; ++i) {
        Apply(MakeOp(seed, i), *store);
        const std::uint32_t ack = static_cast<std::uint32_t>(i - from + 1);
        test::WriteAll(fd, std::string_view(reinterpret_cast<const char*>(&ack), sizeof ack));
      }
      return 0;
    });
    // The moment: after a number of acknowledgements, or after a short time from the start (on a
    // fresh folder that is mostly within its first open).
    std::uint32_t acked = 0;
    if (fresh ? moments() % 3 != 0 : moments() % 3 == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(moments() % (fresh ? 3000 : 1500)));
    } else {
      const std::uint32_t wanted = 1 + moments() % 300;
      for (std::uint32_t ack; acked < wanted && child.ReadExactly(&ack, sizeof ack);) acked = ack;
    }
    child.Kill();
    for (std::uint32_t ack; child.ReadExactly(&ack, sizeof ack);) acked = ack;
    const int status = child.Wait();
    ASSERT_TRUE((WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
                (WIFEXITED(status) && WEXITSTATUS(status) == 0))
        << "status " << status;
    if (WIFSIGNALED(status)) ++(acked == 0 && fresh ? killedInFirstOpen : killedWriting);

    // The file opens without a word (the store recovers its write-ahead log as SQLite does after
    // any crash) and is intact; it holds the acknowledged changes, and perhaps the one that was
    // under way.
    test::LogCapture log;
    auto store = SqliteStore::Open(data);
    ASSERT_TRUE(store->IsPersistent());
    ASSERT_EQ(IntegrityOf(data / "store.db"), "ok");
    for (std::uint64_t i = from; i < from + acked; ++i) Apply(MakeOp(seed, i), model);
    done = from + acked;
    std::string difference = Difference(*store, model);
    if (!difference.empty() && acked < kOpsPerChild) {
      Apply(MakeOp(seed, done), model);  // the change under way reached the file
      ++done;
      const std::string withNext = Difference(*store, model);
      if (!withNext.empty())
        difference += "; with the next change too: " + withNext;
      else
        difference.clear();
    }
    ASSERT_EQ(difference, "") << "after " << acked << " acknowledged change(s)";
    for (auto& entry : fs::directory_iterator(data))
      ASSERT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
  }
  std::cout << fmt::format(
      "[ kills    ] {} before the first acknowledged change in a fresh folder, {} later\n", killedInFirstOpen,
      killedWriting);
  EXPECT_GT(killedInFirstOpen + killedWriting, static_cast<int>(rounds) / 2);
}

}  // namespace
