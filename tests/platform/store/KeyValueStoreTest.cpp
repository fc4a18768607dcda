// The typed-store rules, run against the memory store, the SQLite store, the SQLite store read
// back after closing and reopening its file, and the snapshot store (the browser's), also reopened.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "platform/sqlite/SqliteStore.h"
#include "platform/store/MapSlots.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SnapshotStore.h"
#include "platform/store/StoreTestSupport.h"
#include "support/LogCapture.h"

namespace {

using rt::KeyValueStore;

enum class Kind { Memory, Sqlite, SqliteReopened, Snapshot, SnapshotReopened };

class KeyValueStoreTest : public ::testing::TestWithParam<Kind> {
 protected:
  KeyValueStoreTest() {
    if (GetParam() == Kind::Memory)
      store_ = std::make_unique<rt::MemoryStore>();
    else if (GetParam() == Kind::Snapshot || GetParam() == Kind::SnapshotReopened)
      store_ = rt::SnapshotStore::Open(slots_, "store");
    else
      store_ = rt::SqliteStore::Open(dir_.path());
  }

  KeyValueStore& Writer() { return *store_; }
  // The store to check against: for the reopened kind, the file as a new process would see it.
  KeyValueStore& Reader() {
    if (GetParam() == Kind::SqliteReopened) {
      store_.reset();
      store_ = rt::SqliteStore::Open(dir_.path());
    }
    if (GetParam() == Kind::SnapshotReopened) store_ = rt::SnapshotStore::Open(slots_, "store");
    return *store_;
  }

  test::LogCapture log;
  test::TempDir dir_;
  std::shared_ptr<test::MapSlots> slots_ = std::make_shared<test::MapSlots>();
  std::unique_ptr<KeyValueStore> store_;
};

// Fallbacks that no row writes, so a returned fallback is told apart from a stored value.
constexpr int kIntFallback = -77;
constexpr float kFloatFallback = -7.5f;
const std::string kStringFallback = "fallback";

struct TypedCase {
  const char* name;
  std::function<void(KeyValueStore&)> write;  // writes key "k"
  int asInt;
  float asFloat;  // NaN: expect a NaN
  std::string asString;
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
const std::string kWithNul("a\0b", 3);

const TypedCase kTypedCases[] = {
    {"int", [](KeyValueStore& s) { s.SetInt("k", 42); }, 42, kFloatFallback, kStringFallback},
    {"int zero is a value", [](KeyValueStore& s) { s.SetInt("k", 0); }, 0, kFloatFallback, kStringFallback},
    {"int min", [](KeyValueStore& s) { s.SetInt("k", std::numeric_limits<int>::min()); },
     std::numeric_limits<int>::min(), kFloatFallback, kStringFallback},
    {"int max", [](KeyValueStore& s) { s.SetInt("k", std::numeric_limits<int>::max()); },
     std::numeric_limits<int>::max(), kFloatFallback, kStringFallback},
    {"float", [](KeyValueStore& s) { s.SetFloat("k", 0.1f); }, kIntFallback, 0.1f, kStringFallback},
    {"float whole number is not an int", [](KeyValueStore& s) { s.SetFloat("k", 1.0f); }, kIntFallback, 1.0f,
     kStringFallback},
    {"float infinity", [](KeyValueStore& s) { s.SetFloat("k", -kInf); }, kIntFallback, -kInf,
     kStringFallback},
    {"float NaN", [](KeyValueStore& s) { s.SetFloat("k", kNaN); }, kIntFallback, kNaN, kStringFallback},
    {"string", [](KeyValueStore& s) { s.SetString("k", "hello"); }, kIntFallback, kFloatFallback, "hello"},
    {"empty string is a value", [](KeyValueStore& s) { s.SetString("k", ""); }, kIntFallback, kFloatFallback,
     ""},
    {"utf-8 string", [](KeyValueStore& s) { s.SetString("k", "Привет, мир"); }, kIntFallback, kFloatFallback,
     "Привет, мир"},
    {"string with a NUL byte", [](KeyValueStore& s) { s.SetString("k", kWithNul); }, kIntFallback,
     kFloatFallback, kWithNul},
    {"numeric string is not parsed", [](KeyValueStore& s) { s.SetString("k", "42"); }, kIntFallback,
     kFloatFallback, "42"},
    {"int replaces a string", [](KeyValueStore& s) { s.SetString("k", "x"), s.SetInt("k", 3); }, 3,
     kFloatFallback, kStringFallback},
    {"string replaces a float", [](KeyValueStore& s) { s.SetFloat("k", 2.5f), s.SetString("k", "y"); },
     kIntFallback, kFloatFallback, "y"},
    {"float replaces an int", [](KeyValueStore& s) { s.SetInt("k", 9), s.SetFloat("k", 0.5f); }, kIntFallback,
     0.5f, kStringFallback},
    {"last write of a type wins",
     [](KeyValueStore& s) { s.SetInt("k", 1), s.SetInt("k", 2), s.SetInt("k", 2); }, 2, kFloatFallback,
     kStringFallback},
};

TEST_P(KeyValueStoreTest, ReadsReturnTheStoredValueOfTheirTypeAndTheFallbackOtherwise) {
  for (const auto& row : kTypedCases) {
    SCOPED_TRACE(row.name);
    Writer().DeleteAll();
    row.write(Writer());
    KeyValueStore& r = Reader();
    EXPECT_TRUE(r.HasKey("k"));
    EXPECT_EQ(r.GetInt("k", kIntFallback), row.asInt);
    float f = r.GetFloat("k", kFloatFallback);
    if (std::isnan(row.asFloat)) {
      EXPECT_TRUE(std::isnan(f)) << f;
    } else {
      EXPECT_EQ(f, row.asFloat);
    }
    EXPECT_EQ(r.GetString("k", kStringFallback), row.asString);
    const rt::StoreType type = row.asString != kStringFallback ? rt::StoreType::String
                               : row.asInt != kIntFallback     ? rt::StoreType::Int
                                                               : rt::StoreType::Float;
    EXPECT_EQ(r.TypeOf("k"), type);
  }
}

TEST_P(KeyValueStoreTest, MissingKeysReadAsTheFallbackOrTheDefaults) {
  KeyValueStore& r = Reader();
  EXPECT_FALSE(r.HasKey("missing"));
  EXPECT_EQ(r.TypeOf("missing"), std::nullopt);
  EXPECT_EQ(r.GetInt("missing", 5), 5);
  EXPECT_EQ(r.GetInt("missing"), 0);
  EXPECT_EQ(r.GetFloat("missing", 1.5f), 1.5f);
  EXPECT_EQ(r.GetFloat("missing"), 0.0f);
  EXPECT_EQ(r.GetString("missing", "d"), "d");
  EXPECT_EQ(r.GetString("missing"), "");
  EXPECT_FALSE(r.HasKey("missing")) << "a read must not create the key";
}

TEST_P(KeyValueStoreTest, DeleteKeyRemovesOneKeyAndDeleteAllRemovesEvery) {
  KeyValueStore& w = Writer();
  w.SetInt("coin", 10);
  w.SetFloat("SpeedMain", 1.5f);
  w.SetString("name", "n");
  w.SetInt("", 1);  // the empty key is a key like any other
  w.SetInt(kWithNul, 2);
  w.SetInt("a", 3);  // a prefix of the key with a NUL byte, so the two must not be confused
  w.DeleteKey("name");
  w.DeleteKey("never-set");
  {
    KeyValueStore& r = Reader();
    EXPECT_FALSE(r.HasKey("name"));
    EXPECT_EQ(r.GetString("name", "gone"), "gone");
    EXPECT_EQ(r.GetInt("coin"), 10);
    EXPECT_EQ(r.GetFloat("SpeedMain"), 1.5f);
    EXPECT_EQ(r.GetInt(""), 1);
    EXPECT_EQ(r.GetInt(kWithNul), 2);
    EXPECT_EQ(r.GetInt("a"), 3);
    EXPECT_FALSE(r.HasKey("never-set"));
    r.DeleteKey("a");
    EXPECT_EQ(r.GetInt(kWithNul), 2) << "deleting \"a\" must leave \"a\\0b\"";
  }

  Writer().DeleteAll();
  Writer().SetInt("after", 4);  // the store stays usable after DeleteAll
  KeyValueStore& r = Reader();
  for (const char* key : {"coin", "SpeedMain", "", "a"}) EXPECT_FALSE(r.HasKey(key)) << key;
  EXPECT_FALSE(r.HasKey(kWithNul));
  EXPECT_EQ(r.GetInt("after"), 4);
}

INSTANTIATE_TEST_SUITE_P(Stores, KeyValueStoreTest,
                         ::testing::Values(Kind::Memory, Kind::Sqlite, Kind::SqliteReopened, Kind::Snapshot,
                                           Kind::SnapshotReopened),
                         [](const ::testing::TestParamInfo<Kind>& p) {
                           switch (p.param) {
                             case Kind::Memory:
                               return "Memory";
                             case Kind::Sqlite:
                               return "Sqlite";
                             case Kind::SqliteReopened:
                               return "SqliteReopened";
                             case Kind::Snapshot:
                               return "Snapshot";
                             case Kind::SnapshotReopened:
                               return "SnapshotReopened";
                           }
                           return "?";
                         });

}  // namespace
