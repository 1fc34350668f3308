/*
 * Checks that the virtual clock moves by the seconds it is told and that the real clock counts
 * from 1970: 1.6e9 seconds is September 2020.
 */
#include "platform/foundation/Clock.h"

#include <gtest/gtest.h>

TEST(ClockTest, VirtualClockMovesOnlyWhenTold) {
    platform::VirtualClock clock(100.0);
    EXPECT_DOUBLE_EQ(clock.now(), 100.0);
    clock.advance(2.5);
    EXPECT_DOUBLE_EQ(clock.now(), 102.5);
    EXPECT_TRUE(clock.isVirtual());
    EXPECT_GT(platform::RealClock().now(), 1.6e9);
}
