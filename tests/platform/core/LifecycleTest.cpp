#include <gtest/gtest.h>

#include "support/WorldFixture.h"

namespace {

using test::WorldFixture;

class LifecycleTest : public WorldFixture {};

TEST_F(LifecycleTest, Placeholder) { EXPECT_EQ(world().Time().frameCount, 0); }

}  // namespace
