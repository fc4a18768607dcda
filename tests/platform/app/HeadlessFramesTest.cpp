#include <gtest/gtest.h>

#include <limits>

#include "platform/app/RunLoop.h"

namespace {

TEST(HeadlessFrames, SecondsBecomeWholeFramesOfTheFixedStep) {
  struct Row {
    double seconds;
    int64_t frames;
  } rows[] = {
      {1.0, 60},
      {0.5, 30},
      {1.0 / 60, 1},
      {0.001, 1},                                    // at least one
      {0.02, 2},                                     // rounded up
      {1e300, std::numeric_limits<int64_t>::max()},  // past what a frame count holds
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.seconds);
    EXPECT_EQ(rt::HeadlessFramesFor(row.seconds), row.frames);
  }
}

}  // namespace
