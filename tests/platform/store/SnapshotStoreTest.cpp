// The snapshot store (the browser's): every change reaches the slot at once, and a slot that holds
// anything but this store's text is kept aside, named in one error line, and replaced by a fresh
// store, as the desktop does with a damaged file.

#include "platform/store/SnapshotStore.h"

#include <gtest/gtest.h>

#include "platform/store/MapSlots.h"
#include "support/LogCapture.h"

namespace {

// Every Open() builds a new store on the same MapSlots, so a second call acts as a page reload,
// even while the first store is still alive. The tests look at the raw slot texts and the write
// count, or set full to make writes fail. Expected error lines are taken out of the log with
// TakeError, and a remaining error count of 0 then shows that there was no further one.
class SnapshotStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<rt::SnapshotStore> Open() { return rt::SnapshotStore::Open(slots, "illusions"); }

  test::LogCapture log;
  std::shared_ptr<test::MapSlots> slots = std::make_shared<test::MapSlots>();
};

TEST_F(SnapshotStoreTest, EveryChangeIsInTheSlotTheMomentItIsMade) {
  auto store = Open();
  EXPECT_EQ(slots->writes, 0);  // a missing slot is a first start, written at the first change
  store->SetInt("coin", 150);
  // The first store is still open here, so the value cannot have come from a write made on
  // closing.
  EXPECT_EQ(Open()->GetInt("coin"), 150);  // what a reload after a killed tab reads
  store->SetFloat("SpeedMain", 0.75f);
  // The NUL and the byte 0xff, which is not valid UTF-8, must both come back unchanged from a text
  // slot.
  store->SetString("name", std::string("a\0b\xff", 4));
  auto reread = Open();
  EXPECT_EQ(reread->GetFloat("SpeedMain"), 0.75f);
  EXPECT_EQ(reread->GetString("name"), std::string("a\0b\xff", 4));

  // Compared with the count after two calls that change nothing, so the test does not depend on
  // how many writes came before.
  const int writes = slots->writes;
  store->SetInt("coin", 150);  // unchanged: nothing to write
  store->DeleteKey("missing");
  EXPECT_EQ(slots->writes, writes);
  store->DeleteKey("coin");
  EXPECT_FALSE(Open()->HasKey("coin"));
  store->DeleteAll();
  EXPECT_FALSE(Open()->HasKey("SpeedMain"));
}

TEST_F(SnapshotStoreTest, ADamagedOrForeignSlotIsKeptAsideAndTheStoreStartsFresh) {
  // Each text goes into the slot as it stands, and its reason must appear in the error line.
  // 4294967296 is 2 to the power 32, too large for a 32-bit int: it must be refused, not cut down
  // to 0.
  struct Row {
    const char* text;
    const char* reason;
  } rows[] = {
      {"{\"format\": \"illusions-store\", \"version\": 1, \"val", "not JSON"},
      {"coins=5", "not JSON"},
      {"[1, 2]", "not this app's store"},
      {"{\"format\": \"other-game\", \"values\": []}", "not this app's store"},
      {"{\"format\": \"illusions-store\", \"version\": 2, \"values\": []}", "store version 2, expected 1"},
      {"{\"format\": \"illusions-store\", \"version\": 1, \"values\": [[\"coin\", \"int\", \"5\"]]}",
       "the value of \"coin\" is not of type int"},
      {"{\"format\": \"illusions-store\", \"version\": 1, \"values\": [[\"coin\", \"int\", 4294967296]]}",
       "the value of \"coin\" is not of type int"},
      {"{\"format\": \"illusions-store\", \"version\": 1, \"values\": [[\"k\", \"string\", {\"hex\": "
       "\"4g\"}]]}",
       "a hex text has a non-hex digit"},
      {"{\"format\": \"illusions-store\", \"version\": 1, \"values\": {\"coin\": 5}}",
       "\"values\" is not a list"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    // Replacing the whole map also drops the previous row's "illusions.damaged"; with that still
    // there, the next copy would get a numbered name.
    slots->texts = {{"illusions", row.text}};
    auto store = Open();
    EXPECT_TRUE(
        log.TakeError(std::string("store: \"illusions\" in the test's slots is not a usable store (") +
                      row.reason + "); kept it as \"illusions.damaged\" and started a fresh store"));
    EXPECT_EQ(log.Count(rt::LogLevel::Error), 0);
    EXPECT_EQ(slots->texts["illusions.damaged"], row.text);
    // Nothing is salvaged, even from rows whose text mentions "coin".
    EXPECT_FALSE(store->HasKey("coin"));
    store->SetInt("coin", 3);
    EXPECT_EQ(Open()->GetInt("coin"), 3);
  }
}

TEST_F(SnapshotStoreTest, EachDamagedTextKeepsASlotOfItsOwn) {
  slots->texts = {{"illusions", "first"}};
  // The store is dropped at once; only the setting aside done by opening matters.
  Open();
  slots->texts["illusions"] = "second";
  Open();
  // The closing quote keeps this from matching the "-2" line.
  EXPECT_TRUE(log.TakeError("kept it as \"illusions.damaged\""));
  EXPECT_TRUE(log.TakeError("kept it as \"illusions.damaged-2\""));
  EXPECT_EQ(slots->texts["illusions.damaged"], "first");
  EXPECT_EQ(slots->texts["illusions.damaged-2"], "second");
}

TEST_F(SnapshotStoreTest, AFullStorageIsOneErrorLineAndTheValuesStayForTheRun) {
  auto store = Open();
  store->SetInt("coin", 1);
  slots->full = true;
  store->SetInt("coin", 2);
  store->SetInt("coin", 3);
  EXPECT_TRUE(
      log.TakeError("store: cannot write \"illusions\" in the test's slots (the quota has been exceeded); "
                    "this run's changes are kept in memory"));
  // Two writes failed, for 2 and 3, but only the first was reported.
  EXPECT_EQ(log.Count(rt::LogLevel::Error), 0);
  EXPECT_EQ(store->GetInt("coin"), 3);
  slots->full = false;
  store->SetInt("coin", 4);  // tried again at the next change
  EXPECT_EQ(Open()->GetInt("coin"), 4);
}

TEST_F(SnapshotStoreTest, ADamagedSlotThatCannotBeKeptAsideIsNotOverwritten) {
  slots->texts = {{"illusions", "damaged"}};
  // Set before opening, so that the copy to the side is what fails.
  slots->full = true;
  auto store = Open();
  EXPECT_TRUE(
      log.TakeError("is not a usable store (not JSON) and cannot be kept aside (the quota has been "
                    "exceeded); keeping values in memory for this run"));
  EXPECT_FALSE(store->IsPersistent());
  slots->full = false;
  // The slots accept writes again, yet this store must stay in memory: writing now would destroy
  // the only copy of the damaged text.
  store->SetInt("coin", 5);
  EXPECT_EQ(store->GetInt("coin"), 5);
  EXPECT_EQ(slots->texts["illusions"], "damaged");
}

}  // namespace
