#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <thread>
#include <vector>

#include "DeviceFixture.h"
#include "platform/device/Random.h"

namespace {

using rt::Random;
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};
constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;

class RandomTest : public test::DeviceFixture {};

// One of each call, so a change in how any of them draws shows up.
std::vector<double> Draws(int rounds) {
  std::vector<double> out;
  for (int i = 0; i < rounds; ++i) {
    out.push_back(Random::Range(0, 1000));
    out.push_back(Random::Range(-5.0f, 5.0f));
    out.push_back(Random::Value());
  }
  return out;
}

TEST_F(RandomTest, SeedReplaysTheSameSequence) {
  Random::Seed(42);
  const auto first = Draws(50);
  Random::Seed(42);
  EXPECT_EQ(Draws(50), first);
  Random::Seed(43);
  EXPECT_NE(Draws(50), first);
}

TEST_F(RandomTest, ResetStartsFromTheResetSeed) {
  Random::Seed(Random::kResetSeed);
  const auto expected = Draws(20);
  Random::Seed(7);
  Draws(3);
  rt::ProcessStatics::ResetAll();
  EXPECT_EQ(Draws(20), expected);
}

TEST_F(RandomTest, EveryCallDrawsOneWordWhateverItsArguments) {
  Random::Seed(5);
  Random::Range(3, 3);  // an empty range still draws
  Random::Range(1.0f, 1.0f);
  const float third = Random::Value();
  Random::Seed(5);
  Random::Value();
  Random::Value();
  EXPECT_EQ(Random::Value(), third);
}

TEST_F(RandomTest, MappingsReachBothEndsExactly) {
  using namespace rt::detail;
  struct IntRow {
    std::uint64_t bits;
    int min, max, expected;
  };
  for (const IntRow& row :
       {IntRow{0, 3, 7, 3}, IntRow{kAllOnes, 3, 7, 6}, IntRow{kHalf, 0, 10, 5},
        IntRow{0, INT_MIN, INT_MAX, INT_MIN}, IntRow{kAllOnes, INT_MIN, INT_MAX, INT_MAX - 1},
        IntRow{kAllOnes, -3, -1, -2}, IntRow{kAllOnes, 5, 5, 5}, IntRow{kAllOnes, 5, 2, 5}}) {
    SCOPED_TRACE(testing::Message() << row.bits << " in [" << row.min << ", " << row.max << ")");
    EXPECT_EQ(RandomRangeFromBits(row.bits, row.min, row.max), row.expected);
  }
  EXPECT_EQ(RandomUnitFromBits(0), 0.0f);
  EXPECT_EQ(RandomUnitFromBits(kAllOnes), 1.0f);  // the upper end is possible
  EXPECT_EQ(RandomUnitFromBits(kHalf), 0.5f);
  EXPECT_EQ(RandomRangeFromBits(0, 0.1f, 0.3f), 0.1f);
  EXPECT_EQ(RandomRangeFromBits(kAllOnes, 0.1f, 0.3f), 0.3f);  // exact, not 0.1f + (0.3f - 0.1f)
  EXPECT_EQ(RandomRangeFromBits(0, 2.0f, 1.0f), 2.0f);         // bounds in either order
  EXPECT_EQ(RandomRangeFromBits(kAllOnes, 2.0f, 1.0f), 1.0f);
}

TEST_F(RandomTest, DrawsStayInRangeAndCoverIt) {
  Random::Seed(1);
  std::array<int, 4> counts{};
  double sum = 0;
  constexpr int kDraws = 4000;
  for (int i = 0; i < kDraws; ++i) {
    const int n = Random::Range(-2, 2);
    ASSERT_GE(n, -2);
    ASSERT_LT(n, 2);
    ++counts[static_cast<std::size_t>(n + 2)];
    const float f = Random::Range(1.0f, 2.0f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 2.0f);
    const float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
  }
  for (int c : counts) EXPECT_NEAR(c, kDraws / 4, kDraws / 20);  // each value about a quarter
  EXPECT_NEAR(sum / kDraws, 0.5, 0.03);
}

TEST_F(RandomTest, ConcurrentDrawsTakeDistinctWordsOfTheSequence) {
  constexpr int kThreads = 4, kPerThread = 5000;
  Random::Seed(9);
  std::vector<int> expected;
  for (int i = 0; i < kThreads * kPerThread; ++i) expected.push_back(Random::Range(0, INT_MAX));

  Random::Seed(9);
  std::vector<std::vector<int>> perThread(kThreads);
  std::vector<std::thread> threads;
  for (auto& out : perThread)
    threads.emplace_back([&out] {
      for (int i = 0; i < kPerThread; ++i) out.push_back(Random::Range(0, INT_MAX));
    });
  for (auto& t : threads) t.join();
  std::vector<int> got;
  for (auto& out : perThread) got.insert(got.end(), out.begin(), out.end());
  std::sort(got.begin(), got.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(got, expected);  // no word lost or drawn twice, whatever the interleaving
}

}  // namespace
