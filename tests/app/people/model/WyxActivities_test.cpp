/*
 * Builds an activities page from a JSON reply and checks that points sent as a number or as text
 * both read back as text, that the list keeps its order, and that an unknown key is logged.
 */
#include <gtest/gtest.h>

#include "app/people/model/WyxActivities.h"
#include "app/support/LogCapture.h"

using nlohmann::json;

namespace {

TEST(WyxActivitiesTest, PointsAreKeptAsTextsAndTheListInOrder) {
    LogCapture log;
    auto page = makeModel<WyxActivities>(json::parse(R"({
        "page":{"current_page":1,"page_size":20,"total_size":3},
        "activityList":[
          {"activityName":"每日签到","activityIntegral":2,"dateCreated":1765760400000},
          {"activityName":"发表话题","activityIntegral":"5"},
          {"activityName":"完成课程学习","activityIntegral":2.5,"unknownKey":1}]})"));
    ASSERT_TRUE(page->activityList());
    ASSERT_EQ(page->activityList()->size(), 3u);
    const auto& list = *page->activityList();
    EXPECT_EQ(list[0]->activityIntegral(), "2");
    EXPECT_EQ(list[0]->dateCreated(), 1765760400000);
    EXPECT_EQ(list[1]->activityIntegral(), "5");
    EXPECT_EQ(list[2]->activityIntegral(), "2.5");
    EXPECT_EQ(page->page()->total_size(), 3);
    // Comparing the whole log shows the unknown key is the only complaint: numeric points and a
    // missing dateCreated add no line.
    EXPECT_EQ(log.lines(), std::vector<LogCapture::Line>{
                               LogCapture::error("key(WyxActivity.unknownKey) is not found")});
}

}  // namespace
