/*
 * Checks that a course item read from JSON turns loosely typed numbers into its declared number
 * types and leaves the play list untouched.
 */
#include <gtest/gtest.h>

#include "app/course/model/KibCourseDetail.h"
#include "app/support/LogCapture.h"

using nlohmann::json;

namespace {

// Text "7" reads as a number, 45.9 loses its fraction, true becomes 1 and null becomes 0. The
// empty log shows that these conversions raise no complaint.
TEST(KibCourseDetailTest, NumbersReadLenientlyAndThePlayListStaysAsItCame) {
    LogCapture log;
    auto item = makeModel<KibCourseDetail>(json::parse(R"({
        "id":"i1001","name":"第一讲 安规总则","resourceid":"r501","type":"7","duration":45.9,
        "sortNo":1,"isForMobile":true,"speaker":"孙工","downloadNum":null,
        "playList":{"720P":"https://media.kelvo.example/r501/720.m3u8"},"coverImg":"photo.png",
        "progress":"12.5"})"));
    EXPECT_EQ(item->type(), KibCourseDetail::kVideoType);
    EXPECT_EQ(item->duration(), 45);
    EXPECT_EQ(item->isForMobile(), 1);
    EXPECT_EQ(item->downloadNum(), 0);
    EXPECT_DOUBLE_EQ(item->progress(), 12.5);
    EXPECT_EQ(item->playList()["720P"], "https://media.kelvo.example/r501/720.m3u8");
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
