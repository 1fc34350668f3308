// The user's own comments on topics, on the demo: the first page as the page is made, each
// comment's picture, voice clip or text (and neither area for another kind, also in a reused
// row), the circle label, the detail a row opens, and a topic deleted there leaving the list by
// its id even after a refresh answered while the detail was open.
#include <gtest/gtest.h>

#include "app/community/detail/ZoneCommonTopicDetailViewController.h"
#include "app/community/mine/WyxMineCommentsTopicController.h"
#include "app/community/mine/WyxTopicMyCommentCell.h"
#include "app/community/model/ZoneTopic.h"
#include "app/community/views/ZoneAttachmentView.h"
#include "app/framework/list/WyxTemplateTableView.h"
#include "app/gateway/model/KibPage.h"
#include "app/people/mine/MineTabFixture.h"
#include "app/people/views/WyxMineCommentsHeadView.h"
#include "demo/gateway/ServiceAnswer.h"
#include "platform/foundation/Json.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/RefreshHeader.h"

namespace community::test {
namespace {

using nlohmann::json;

// Both method names are keys twice over: the recorder counts calls under them, and a canned answer
// set under one replaces what the demo would reply.
constexpr const char* kMine = "kib.v2.topic.myreplylistbytype";
constexpr const char* kMineCommentsTopicControllerDelete = "kib.v2.topic.deltopic";

// Builds one list entry whose title, text and reply all end in the id, so a test can tell from a
// label which entry it came from. The id "t" gives the reply "评论 t".
json comment(const std::string& id, json attachments = json::array()) {
    // Braced initialisers run left to right, so hasAttachment looks at the array before the next
    // entry moves it away. With the two swapped, the flag would be read from a moved-from value.
    return {{"topicId", id},
            {"topicTitle", "标题 " + id},
            {"pureText", "正文 " + id},
            {"replyContent", "评论 " + id},
            {"createdTime", 1765760000000LL},
            {"trainName", "新任干部培训班"},
            {"hasAttachment", !attachments.empty()},
            {"attachments", std::move(attachments)},
            {"creator", {{"userId", "10001"}, {"name", "陈晓"}}}};
}

// One attachment in an array, the same but for its type. The address ends in the type too, so
// "image" gives one ending in f/image, which the picture check below compares.
json attachment(const char* type) {
    return json::array({{{"attachmentType", type},
                         {"attachmentUrl", "http://127.0.0.1:1/f/" + std::string(type)},
                         {"fileName", "f"},
                         {"desc", "8000"},
                         {"resourceId", "r1"}}});
}

class WyxMineCommentsTopicTest : public people::test::MineTabFixture {
  protected:
    // The page comes from the registry by class name, as it would in the app, and is pushed
    // without animation. Its first request has been sent and answered by the time this returns, so
    // a test that wants its own rows calls answer() first.
    std::shared_ptr<WyxMineCommentsTopicController> open() {
        auto page = std::dynamic_pointer_cast<WyxMineCommentsTopicController>(
            KibPageRegistry::shared().pageWithClassName(
                WyxMineCommentsTopicController::kClassName));
        stack()->pushViewController(page, false);
        advance();
        return page;
    }
    // Replaces the reply to the list request until the next call. The page block stays at page 1
    // of size 20 however many items are given.
    void answer(json items) {
        gateway().answers().set(
            kMine, demo::ServiceAnswer::withPayload(
                       {{"page", {{"current_page", 1}, {"page_size", 20}}}, {"items", items}}));
    }
    // One id for each row, in list order, so a topic with several comments appears several times.
    // An id that is not text becomes an empty string instead of stopping the test.
    static std::vector<std::string> ids(const WyxMineCommentsTopicController& page) {
        std::vector<std::string> out;
        for (const auto& topic : page.comments())
            out.push_back(platform::Json::text(topic->topicId()).value_or(""));
        return out;
    }
    // Fills a cell outside any table. The cell is the last object of the nib, and setTopic() does
    // the whole layout, so heights and labels can be read straight after.
    static std::shared_ptr<WyxTopicMyCommentCell> cellFor(const json& entry) {
        auto objects = platform::Nib::loadNibNamed(WyxTopicMyCommentCell::kClassName, nullptr);
        auto cell = std::dynamic_pointer_cast<WyxTopicMyCommentCell>(objects.back());
        cell->setTopic(makeModel<ZoneTopic>(entry));
        return cell;
    }
};

TEST_F(WyxMineCommentsTopicTest, TheDemoCommentsLeaveAsThePageIsMadeAndShowEachKind) {
    auto page = open();
    ASSERT_EQ(calls(kMine), 1u);
    // The body is an array read by position: the user, the kind "topic", then the paging block.
    const auto sent = gateway().recorder().callsOf(kMine).front().bodyJson;
    EXPECT_EQ(sent.at(0), kUser);
    EXPECT_EQ(sent.at(1), "topic");
    EXPECT_EQ(sent.at(2).at("current_page"), 1);
    EXPECT_EQ(sent.at(2).at("page_size"), 20);
    // The demo user's comments on the circle's topics, newest first: five on zt5001, then the
    // picture each topic's second review is.
    const auto shown = ids(*page);
    // An assertion and not an expectation, because the next check takes the first eight elements
    // and would run past the end of a shorter list.
    ASSERT_EQ(shown.size(), 20u);
    EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + 8),
              (std::vector<std::string>{"zt5001", "zt5001", "zt5001", "zt5001", "zt5001", "zt5001",
                                        "zt5002", "zt5003"}));
    EXPECT_TRUE(shows("\"陈晓\"")) << screen();
    EXPECT_TRUE(shows("\"案例教学体会\"")) << screen();
    EXPECT_TRUE(shows("\"#新任干部培训班/学习心得#\"")) << screen();
    // The request left with current_page 1. Once it is answered the page object stands at 2, the
    // number the next load will ask for.
    EXPECT_EQ(page->page()->current_page(), 2);
}

TEST_F(WyxMineCommentsTopicTest, APictureAVoiceClipOrTextAndNeitherAreaForAnotherKind) {
    struct Case {
        json entry;
        double image, voice;
        bool voiceRow;
        std::string reply;
    };
    // Each entry carries a replyContent, yet only the one without attachments shows it: "p", "v"
    // and "d" expect an empty label. The "doc" entry also gets no height in either area, so an
    // unknown kind leaves just the title.
    const Case cases[] = {
        {comment("p", attachment("image")), 150, 0, false, ""},
        {comment("v", attachment("audio")), 0, 55, true, ""},
        {comment("t"), 0, 0, false, "评论 t"},
        {comment("d", attachment("doc")), 0, 0, false, ""},
    };
    for (const auto& c : cases) {
        auto cell = cellFor(c.entry);
        SCOPED_TRACE(c.entry.dump());
        EXPECT_EQ(cell->imageHeight(), c.image);
        EXPECT_EQ(cell->attachHeight(), c.voice);
        EXPECT_EQ(cell->attachmentView() != nullptr, c.voiceRow);
        EXPECT_EQ(cell->replyLabel()->text(), c.reply);
        EXPECT_EQ(cell->topicTitleLabel()->text(), "标题 " + c.entry["topicId"].get<std::string>());
    }
    // A picture is keyed by the address's end, and a row that showed a voice clip and shows a
    // text comment now has no voice row left.
    auto picture = cellFor(comment("p", attachment("image")));
    EXPECT_EQ(platform::ImageView_WebCache::imageURL(*picture->replyImageView()),
              "http://127.0.0.1:1/f/image");
    auto reused = cellFor(comment("v", attachment("audio")));
    ASSERT_TRUE(reused->attachmentView());
    // Holding the voice row here keeps it alive after the cell lets go of it, so its superview can
    // still be asked for once the cell has been given another topic.
    auto voiceRow = reused->attachmentView();
    reused->setTopic(makeModel<ZoneTopic>(comment("t")));
    EXPECT_FALSE(reused->attachmentView());
    EXPECT_EQ(voiceRow->superview(), nullptr);
    EXPECT_EQ(reused->attachHeight(), 0);
    EXPECT_TRUE(reused->audioAttachmentView()->subviews().empty());
}

TEST_F(WyxMineCommentsTopicTest, TheCircleLabelNeedsTheCircleName) {
    struct Case {
        json train, forum;
        const char* shown;
    };
    // The forum name is added after a slash only when there is one, while a null or empty circle
    // name empties the whole label, even with a forum name present.
    const Case cases[] = {{"一班", "讨论区", "#一班/讨论区#"},
                          {"一班", nullptr, "#一班#"},
                          {nullptr, "讨论区", ""},
                          {"", "讨论区", ""}};
    for (const auto& c : cases) {
        auto entry = comment("x");
        entry["trainName"] = c.train;
        entry["forumName"] = c.forum;
        EXPECT_EQ(WyxTopicMyCommentCell::forumText(*makeModel<ZoneTopic>(entry)), c.shown)
            << entry.dump();
    }
}

// The detail a row opens is the row's own topic, with its text.
TEST_F(WyxMineCommentsTopicTest, ARowOpensItsDetailByIdAndAFeaturedOneItsOwnPage) {
    auto page = open();
    // Row 6 is the seventh, the first one of zt5002 in the order the demo list gives. The six
    // before it all belong to zt5001.
    ASSERT_TRUE(driver.selectRow(page->tableView(), {0, 6}).ok) << screen();
    advance();
    const auto* record = KibPageRegistry::shared().recordOf(top());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->className, "ZoneCommonTopicDetailModifiedViewController");
    EXPECT_EQ(record->arguments.at("topicId"), "zt5002");
    EXPECT_EQ(record->arguments.at("disableGoToForum"), true);
    // This detail is handed the id alone and not the topic object.
    EXPECT_FALSE(record->arguments.count("topic"));
    EXPECT_TRUE(shows("现场教学：第2篇")) << screen();
    ASSERT_TRUE(driver.back().ok);
    advance();
    ASSERT_TRUE(driver.selectRow(page->tableView(), {0, 0}).ok);
    advance();
    // Asked for again, since another page is on top now. Row 0 takes the other route: a different
    // page class, which receives the whole topic under "zoneTopic".
    record = KibPageRegistry::shared().recordOf(top());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->className, "ZoneGreatDetailModifiedViewController");
    EXPECT_EQ(record->arguments.at("zoneTopic").at("topicId"), "zt5001");
}

TEST_F(WyxMineCommentsTopicTest, ATopicDeletedInItsDetailLeavesByIdAlsoAfterARefresh) {
    for (bool refreshed : {false, true}) {
        SCOPED_TRACE(refreshed ? "after a refresh" : "as opened");
        answer(json::array({comment("zt5003"), comment("zt5002"), comment("zt5001")}));
        auto page = open();
        ASSERT_EQ(ids(*page), (std::vector<std::string>{"zt5003", "zt5002", "zt5001"}));
        if (refreshed) {
            // A pull-down whose answer comes once the detail is open: a new comment on top
            // moves the opened row.
            answer(json::array(
                {comment("zt5004"), comment("zt5003"), comment("zt5002"), comment("zt5001")}));
            // Started but not yet answered, so row 1 is still zt5002 when it is tapped. The answer
            // then puts zt5004 on top and zt5002 in row 2; removing by the remembered row would
            // take out zt5003.
            page->tableView()->mj_header()->beginRefreshing();
        }
        ASSERT_TRUE(driver.selectRow(page->tableView(), {0, 1}).ok) << screen();
        advance();
        auto* detail = dynamic_cast<ZoneCommonTopicDetailViewController*>(top());
        ASSERT_NE(detail, nullptr);
        // Four comments prove that the refresh was answered before the deletion starts, without
        // which the second pass would only repeat the first.
        ASSERT_EQ(page->comments().size(), refreshed ? 4u : 3u);
        // Clearing drops the loading calls, so what is counted below belongs to the deletion. The
        // delete answer must be in place before the alert is confirmed, as that sends the request.
        gateway().recorder().clear();
        gateway().answers().set(kMineCommentsTopicControllerDelete,
                                demo::ServiceAnswer::withPayload("1"));
        // This path is the topic cell inside the detail, not the row in the list of comments.
        detail->topicCellDeleteButtonClickedAtIndexPath({0, 0});
        ASSERT_TRUE(driver.answerAlert("删除").ok) << screen();
        advance();
        EXPECT_EQ(calls(kMineCommentsTopicControllerDelete), 1u);
        EXPECT_EQ(
            gateway().recorder().callsOf(kMineCommentsTopicControllerDelete).front().bodyJson.at(0),
            "zt5002");
        EXPECT_EQ(top(), page.get());
        const auto left = refreshed ? std::vector<std::string>{"zt5004", "zt5003", "zt5001"}
                                    : std::vector<std::string>{"zt5003", "zt5001"};
        EXPECT_EQ(ids(*page), left);
        // The table is compared as well as the comments, so a removal that forgets to update the
        // rows is noticed.
        EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), static_cast<long>(left.size()));
        // Leaves the list page too, so the second pass opens a new one from the same starting
        // point.
        ASSERT_TRUE(driver.back().ok);
        advance();
    }
}

}  // namespace
}  // namespace community::test
