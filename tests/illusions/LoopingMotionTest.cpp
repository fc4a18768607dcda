#include "illusions/LoopingMotion.h"

#include <gtest/gtest.h>

namespace {

TEST(LoopingMotion, TheLoopIsTheLeastCommonPeriodOfTheDrivers) {
  struct Row {
    std::vector<double> periods;
    std::optional<double> loop;  // none: none within 20 s
  };
  const Row rows[] = {
      {{}, 0.0},
      {{4}, 4.0},
      {{2, 4}, 4.0},
      {{1.2, 3.6}, 3.6},
      {{2, 3}, 6.0},
      {{4, 2.8000001f}, std::nullopt},  // 28 s
      {{3.6f, 2}, 3.6 * 5},             // float periods still meet
      {{5, 7}, std::nullopt},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::PrintToString(r.periods));
    const std::optional<double> loop = CommonPeriod(r.periods, 20);
    ASSERT_EQ(loop.has_value(), r.loop.has_value());
    if (loop) {
      EXPECT_NEAR(*loop, *r.loop, 1e-4);
    }
  }
}

}  // namespace
