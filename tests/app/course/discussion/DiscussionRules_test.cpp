// The discussion's fixed rules: the grey praise button's titles, the editor's length check, the
// quote's cut, when a comment shows its task label, and the task list's row heights.
#include <gtest/gtest.h>

#include "app/course/discussion/WyxClassDetailCreateCommentController.h"
#include "app/course/discussion/WyxClassDetailDiscussionController.h"
#include "app/course/discussion/WyxCommentFields.h"
#include "app/course/discussion/WyxCommentPraiseBtn.h"
#include "app/course/discussion/WyxRevGrayBtn.h"
#include "app/course/model/WyxRevClassComment.h"
#include "app/training/model/WyxRevClassDetail.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/Utf16.h"

namespace {

using json = nlohmann::json;
using Length = WyxClassDetailCreateCommentController::LengthCheck;

// Whole copies are joined, so for multi-byte text the count is in characters, not bytes: "好" 140
// times is 420 bytes of UTF-8. Zero or fewer times gives an empty text.
std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// Both titles are written on each call, whatever the praised state, so a tap that only flips the
// selection already has its text. The bracketed count appears from 1 upwards; 0 and a negative
// count such as -3 give the bare word.
TEST(DiscussionRulesTest, TheGreyButtonTitlesItselfByCountAndState) {
    const struct {
        long long count;
        bool praised;
        const char* normal;
        const char* selected;
    } cases[] = {
        {-3, false, " 赞", " 已赞"},     {0, false, " 赞", " 已赞"},
        {0, true, " 赞", " 已赞"},       {1, false, " 赞(1)", " 已赞(1)"},
        {1, true, " 赞(1)", " 已赞(1)"}, {25, true, " 赞(25)", " 已赞(25)"},
    };
    // One button serves all the cases, so configureTitle must overwrite what the case before left
    // behind: going from a praised 0 to an unpraised 1 has to clear the selection as well as
    // change the titles.
    auto button = WyxRevGrayBtn::buttonWithType(platform::ButtonType::Custom);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + (c.praised ? " praised" : ""));
        WyxRevClassComment comment;
        comment.setPraiseNum(c.count);
        comment.setIsPraised(c.praised);
        button->configureTitle(comment);
        EXPECT_EQ(button->isSelected(), c.praised);
        EXPECT_EQ(button->titleForState(platform::control_state::Normal), c.normal);
        EXPECT_EQ(button->titleForState(platform::control_state::Selected), c.selected);
    }
}

// The second setComment passes the same object with new values, so the button has to read the
// comment again even when the pointer is unchanged. A shortcut for an equal pointer would leave
// "0" on show instead of "7".
TEST(DiscussionRulesTest, TheCommentPraiseButtonShowsTheCountEvenAtZero) {
    platform::SharedInstances::resetAll();
    auto button = platform::make<WyxCommentPraiseBtn>();
    auto comment = std::make_shared<WyxRevClassComment>();
    button->setComment(comment);
    EXPECT_EQ(button->titleForState(platform::control_state::Normal), "0");
    EXPECT_FALSE(button->isSelected());
    comment->setPraiseNum(7);
    comment->setIsPraised(true);
    button->setComment(comment);
    EXPECT_EQ(button->titleForState(platform::control_state::Normal), "7");
    EXPECT_TRUE(button->isSelected());
}

// The cases tell UTF-16 units apart from bytes and characters. 140 Chinese characters fit although
// they take 420 bytes, while 139 letters and an emoji are 140 characters but 141 units, one too
// many. Spaces are not trimmed, so a text of blanks counts as written and is not Empty.
TEST(DiscussionRulesTest, TextsAreCheckedInUtf16UnitsUpTo140) {
    const std::string emoji = "\xF0\x9F\x98\x80";  // U+1F600, two units
    const struct {
        const char* what;
        std::string text;
        Length check;
    } cases[] = {
        {"empty", "", Length::Empty},
        {"spaces only", "   ", Length::Fits},
        {"140 letters", std::string(140, 'a'), Length::Fits},
        {"141 letters", std::string(141, 'a'), Length::TooLong},
        {"140 Chinese characters", repeated("好", 140), Length::Fits},
        {"70 emoji are 140 units", repeated(emoji, 70), Length::Fits},
        {"71 emoji are 142 units", repeated(emoji, 71), Length::TooLong},
        {"139 letters and an emoji", std::string(139, 'a') + emoji, Length::TooLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WyxClassDetailCreateCommentController::checkLength(c.text), c.check);
    }
}

// Dots are added only when something was cut, so exactly 50 units come back unchanged. After 49
// letters an emoji would take units 50 and 51, so it is dropped whole and 49 letters remain before
// the dots. After 48 letters it takes units 49 and 50, stays, and only the "b" goes.
TEST(DiscussionRulesTest, TheQuoteCutsAfter50UnitsAndNeverSplitsAPair) {
    const std::string emoji = "\xF0\x9F\x98\x80";
    const struct {
        const char* what;
        std::string text;
        std::string quoted;
    } cases[] = {
        {"50 shown whole", std::string(50, 'a'), std::string(50, 'a')},
        {"51 cut", std::string(51, 'a'), std::string(50, 'a') + "..."},
        {"an emoji across the edge is left out", std::string(49, 'a') + emoji + "b",
         std::string(49, 'a') + "..."},
        {"an emoji ending at the edge stays", std::string(48, 'a') + emoji + "b",
         std::string(48, 'a') + emoji + "..."},
        {"short", "好", "好"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WyxCommentFields::quote(c.text), c.quoted);
        // 53 is the most a quote can take: 50 units of text and the three dots.
        EXPECT_LE(platform::Utf16::length(WyxCommentFields::quote(c.text)), 53u);
    }
}

// The label needs a tag that is neither null nor empty and that differs from the comment's
// trainingid. A null trainingid differs from "t1", so that comment still counts as a task comment.
TEST(DiscussionRulesTest, OnlyATaskCommentShowsItsTaskLabel) {
    const struct {
        const char* what;
        json tag;
        json trainingid;
        bool shows;
    } cases[] = {
        {"class comment", "o1", "o1", false},
        {"empty tag", "", "o1", false},
        {"no tag", nullptr, "o1", false},
        {"task comment", "t1", "o1", true},
        {"task comment of a class without id", "t1", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WyxRevClassComment comment;
        comment.setTag(c.tag);
        comment.setTrainingid(c.trainingid);
        EXPECT_EQ(WyxCommentFields::showsTaskLabel(comment), c.shows);
    }
}

// Types 1 and 2 have a row height; other types get 0. The name map is narrower still: it takes
// type 2 alone, so the entries "s" (type 1) and "c" (type 5) are left out.
TEST(DiscussionRulesTest, TaskRowsAreSizedByKindAndNamedByIdForTheCommentList) {
    EXPECT_EQ(WyxClassDetailDiscussionController::rowHeight(1), 50);
    EXPECT_EQ(WyxClassDetailDiscussionController::rowHeight(2), 60);
    EXPECT_EQ(WyxClassDetailDiscussionController::rowHeight(0), 0);
    EXPECT_EQ(WyxClassDetailDiscussionController::rowHeight(5), 0);
    auto detail =
        makeModel<WyxRevClassDetail>(json{{"id", "o9"},
                                          {"tasks",
                                           {{{"id", "s"}, {"name", "阶段"}, {"type", 1}},
                                            {{"id", "a"}, {"name", "甲"}, {"type", 2}},
                                            {{"id", "a"}, {"name", "甲二"}, {"type", 2}},
                                            {{"id", "b"}, {"name", "乙"}, {"type", 2}},
                                            {{"id", "c"}, {"name", "怪"}, {"type", 5}}}}});
    // The id "a" occurs twice and the later name replaces the earlier one, so the map has two
    // entries for three tasks of type 2.
    EXPECT_EQ(WyxClassDetailDiscussionController::taskNames(*detail),
              (std::map<std::string, std::string>{{"a", "甲二"}, {"b", "乙"}}));
}

}  // namespace
