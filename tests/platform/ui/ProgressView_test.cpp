/*
 * Runs a table of values through one progress view: those outside zero to one are pinned to the
 * nearer end, and NaN, which has no nearer end, becomes zero.
 */
#include "platform/ui/ProgressView.h"

#include <gtest/gtest.h>

#include <limits>

TEST(ProgressViewTest, KeepsTheFractionPinnedToZeroAndOne) {
    struct Case {
        float given;
        float kept;
    } cases[] = {
        {0.f, 0.f},
        {0.25f, 0.25f},
        {1.f, 1.f},
        {1.5f, 1.f},
        {-0.1f, 0.f},
        {std::numeric_limits<float>::quiet_NaN(), 0.f},
        {std::numeric_limits<float>::infinity(), 1.f},
    };
    platform::ProgressView view;
    EXPECT_EQ(view.progress(), 0.f);
    for (const auto& c : cases) {
        view.setProgress(c.given);
        EXPECT_EQ(view.progress(), c.kept) << c.given;
    }
}
