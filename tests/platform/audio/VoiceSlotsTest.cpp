// Voice ids of the device backends: the lowest free one is handed out again, so ids stay as few as
// the voices open at once (a mixer allocates a channel per id).

#include "platform/audio/VoiceSlots.h"

#include <gtest/gtest.h>

namespace {

TEST(VoiceSlots, TheLowestFreeIdComesBackAndUnknownIdsAreRefused) {
  rt::VoiceSlots slots;
  EXPECT_EQ(slots.Open(), 0);
  EXPECT_EQ(slots.Open(), 1);
  EXPECT_EQ(slots.Open(), 2);
  EXPECT_TRUE(slots.Close(1));
  EXPECT_FALSE(slots.Close(1));  // closed already
  EXPECT_FALSE(slots.IsOpen(1));
  EXPECT_EQ(slots.Open(), 1);
  EXPECT_EQ(slots.Count(), 3u);  // no new id was needed
  for (int unknown : {-1, 3, 1000}) {
    EXPECT_FALSE(slots.IsOpen(unknown)) << unknown;
    EXPECT_FALSE(slots.Close(unknown)) << unknown;
  }
  EXPECT_EQ(slots.Count(), 3u);
}

}  // namespace
