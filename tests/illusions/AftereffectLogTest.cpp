#include <gtest/gtest.h>

#include <vector>

#include "illusions/AftereffectLog.h"
#include "platform/store/Store.h"
#include "support/WorldFixture.h"

namespace {

namespace Log = illusions::AftereffectLog;

class AftereffectLogTest : public test::WorldFixture {};

TEST_F(AftereffectLogTest, ABadStoredListKeepsItsSoundEntriesWithOneErrorLine) {
  struct Row {
    const char* stored;
    std::vector<float> loaded;
    bool error;
  } rows[] = {
      {"", {}, false},
      {"8.4 6.25 11", {8.4f, 6.25f, 11}, false},
      {"  3  4 ", {3, 4}, false},
      {"-1 5", {5}, true},       // negative
      {"nan 5 inf", {5}, true},  // not finite
      {"abc 5 6x", {5}, true},   // not a number
      {"0 2", {2}, true},        // not above 0
      {"1 2 3 4 5 6 7 8 9 10 11 12", {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stored);
    rt::Store::Current().SetString(Log::Key("Spiral"), row.stored);
    EXPECT_EQ(Log::Load("Spiral"), row.loaded);
    if (row.error) {
      EXPECT_TRUE(log.Take(rt::LogLevel::Error, "aftereffect: the stored list \"aftereffect_Spiral\""));
      EXPECT_FALSE(log.Take(rt::LogLevel::Error, "aftereffect"));  // one line, however many are bad
    }
  }
}

TEST_F(AftereffectLogTest, AddKeepsTheLastTenPerIllusionAndWritesThemAtOnce) {
  for (int i = 1; i <= 12; ++i) Log::Add("Spiral", static_cast<float>(i));
  Log::Add("Vortex", 2.5f);
  EXPECT_EQ(rt::Store::Current().GetString("aftereffect_Spiral"),
            "3.00 4.00 5.00 6.00 7.00 8.00 9.00 10.00 11.00 12.00");
  EXPECT_EQ(Log::Load("Vortex"), std::vector<float>{2.5f});
  // A damaged list is repaired by the next record.
  rt::Store::Current().SetString("aftereffect_Vortex", "x 4");
  {
    EXPECT_EQ(Log::Add("Vortex", 1), (std::vector<float>{4, 1}));
    EXPECT_TRUE(log.Take(rt::LogLevel::Error, "bad entry"));
  }
  EXPECT_EQ(rt::Store::Current().GetString("aftereffect_Vortex"), "4.00 1.00");
}

TEST(AftereffectLog, MedianOfOddEvenAndNone) {
  EXPECT_FLOAT_EQ(Log::Median({}), 0);
  EXPECT_FLOAT_EQ(Log::Median({5}), 5);
  EXPECT_FLOAT_EQ(Log::Median({9, 1, 5}), 5);
  EXPECT_FLOAT_EQ(Log::Median({4, 1, 3, 2}), 2.5f);
}

}  // namespace
