/*
 * Checks how a scanned text is sorted into a kind by its form, and how the circle, subscription or
 * class id is then cut out of it. Texts with the wrong number of parts yield no circle code or
 * subscription id, while the class id always has a fallback.
 */
#include "app/framework/base/KibQRText.h"

#include <gtest/gtest.h>

namespace {

using Kind = KibQRText::Kind;

TEST(KibQRTextTest, TextsAreToldApartByTheirFormInOrder) {
    const struct {
        const char* text;
        Kind kind;
    } rows[] = {
        {"community#12#青年社区", Kind::Circle},
        {"circle#12#课题圈", Kind::Circle},
        // Prefixes: more letters after the word still make a circle code.
        {"circles#12#x", Kind::Circle},
        {"communityhttp://x", Kind::Circle},
        {"subscribe#s1#x", Kind::Subscription},
        {"subscriber", Kind::Subscription},
        {"请访问 http://demo.kib/enrol?id=7 报名", Kind::EnrolmentAddress},
        {"http://", Kind::EnrolmentAddress},
        // Only a plain http address is an enrolment page.
        {"https://kib.example/class?trainId=7", Kind::ClassCode},
        {"HTTP://kib.example", Kind::ClassCode},
        {"Circle#1#x", Kind::ClassCode},
        {"", Kind::ClassCode},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(KibQRText::kindOf(row.text), row.kind) << row.text;
    }
}

TEST(KibQRTextTest, ACircleCodeHasExactlyThreeParts) {
    auto community = KibQRText::circleCode("community#12#青年社区");
    ASSERT_TRUE(community);
    EXPECT_FALSE(community->isPrivacy);
    EXPECT_EQ(community->circleId, "12");
    EXPECT_EQ(community->circleName, "青年社区");

    // The trailing separator counts: "circle#12#" has three parts, the last one empty. A name
    // containing # makes four parts and is refused.
    auto circle = KibQRText::circleCode("circle#12#");
    ASSERT_TRUE(circle);
    EXPECT_TRUE(circle->isPrivacy);
    EXPECT_EQ(circle->circleName, "");
    // Only the exact word makes a public community.
    EXPECT_TRUE(KibQRText::circleCode("communitys#1#x")->isPrivacy);

    EXPECT_FALSE(KibQRText::circleCode("community#12"));
    EXPECT_FALSE(KibQRText::circleCode("circle#1#a#b"));
    EXPECT_FALSE(KibQRText::circleCode("circle"));
}

TEST(KibQRTextTest, TheSubscriptionIdIsTheMiddleOfThreeParts) {
    EXPECT_EQ(KibQRText::subscribeId("subscribe#s8001#x"), "s8001");
    // An empty middle part is still an id, which differs from getting none at all.
    EXPECT_EQ(KibQRText::subscribeId("subscribe##"), "");
    EXPECT_FALSE(KibQRText::subscribeId("subscribe#s8001"));
    EXPECT_FALSE(KibQRText::subscribeId("subscribe#s#8001#x"));
}

TEST(KibQRTextTest, TheClassIdFollowsTheLastMarker) {
    EXPECT_EQ(KibQRText::classId("kib://class?trainId=5&next=trainId=7"), "7");
    // Without the marker the whole text comes back as the id; with nothing after the marker the id
    // is empty.
    EXPECT_EQ(KibQRText::classId("https://kib.example/enrol"), "https://kib.example/enrol");
    EXPECT_EQ(KibQRText::classId("x?trainId="), "");
}

TEST(KibQRTextTest, SplittingKeepsEmptyPiecesAsThePlatformDoes) {
    using V = std::vector<std::string>;
    // The number of pieces is one more than the number of separators, so an empty text gives one
    // empty piece, not an empty list.
    EXPECT_EQ(KibQRText::components("a##b", "#"), (V{"a", "", "b"}));
    EXPECT_EQ(KibQRText::components("#a#", "#"), (V{"", "a", ""}));
    EXPECT_EQ(KibQRText::components("", "#"), (V{""}));
    EXPECT_EQ(KibQRText::components("abc", "#"), (V{"abc"}));
    EXPECT_EQ(KibQRText::components("x=1=2", "="), (V{"x", "1", "2"}));
}

}  // namespace
