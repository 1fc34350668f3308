// The user's own article comments on the demo: the first page on opening, the paging and the
// footer's end, the no-content view, the failed request and its reload, the row's head and
// labels, and the article a row opens.
#include "app/message/pages/WyxMineCommentsSubscribeController.h"

#include "app/framework/list/WyxTemplateTableView.h"
#include "app/gateway/model/KibPage.h"
#include "app/gateway/model/KibUser.h"
#include "app/message/cells/WyxArticleMyCommentCell.h"
#include "app/message/model/WyxArticleMyComment.h"
#include "app/message/pages/WyxSubscribeDetailViewController.h"
#include "app/people/views/WyxMineCommentsHeadView.h"
#include "app/session/utility/Utility.h"
#include "demo/gateway/ServiceAnswer.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "tests/app/message/pages/MessagePageFixture.h"

namespace message::test {
namespace {

using demo::ServiceAnswer;
using json = nlohmann::json;

constexpr const char* kMine = "kib.v2.topic.myreplylistbytype";

json comment(int n, json subscribeName = "党校之声") {
    return {{"articleId", "a" + std::to_string(9000 + n)},
            {"articleTitle", "文章" + std::to_string(n)},
            {"subscribeName", std::move(subscribeName)},
            {"articleIcon", "r9001"},
            {"replyContent", "评论" + std::to_string(n)},
            {"createdTime", 1765760000000LL},
            {"creator", {{"userId", "10001"}, {"name", "张伟"}}}};
}

ServiceAnswer reply(json items, int currentPage = 1) {
    return ServiceAnswer::withPayload({{"page", {{"page_size", 20}, {"current_page", currentPage}}},
                                       {"items", std::move(items)}});
}

json manyComments(int count) {
    json items = json::array();
    for (int i = 0; i < count; ++i) items.push_back(comment(i));
    return items;
}

class WyxMineCommentsSubscribeTest : public MessagePageFixture {
  protected:
    std::shared_ptr<WyxMineCommentsSubscribeController> open() {
        auto page = std::dynamic_pointer_cast<WyxMineCommentsSubscribeController>(
            KibPageRegistry::shared().pageWithClassName(
                WyxMineCommentsSubscribeController::kClassName));
        push(page);
        return page;
    }
    json lastSent() { return gateway().recorder().callsOf(kMine).back().bodyJson; }
    static platform::RefreshState footerState(const WyxMineCommentsSubscribeController& page) {
        return page.tableView()->mj_footer()->state();
    }
};

TEST_F(WyxMineCommentsSubscribeTest, TheFirstPageLeavesAsThePageIsMadeAndShowsEachComment) {
    UserDefault::sharedUser()->setIconUrl("http://127.0.0.1:1/me.png");
    auto page = open();
    ASSERT_EQ(callsOf(kMine), 1u);
    EXPECT_EQ(lastSent()[0], "10001");
    EXPECT_EQ(lastSent()[1], "article");
    EXPECT_EQ(lastSent()[2]["current_page"], 1);
    EXPECT_EQ(lastSent()[2]["page_size"], 20);
    ASSERT_EQ(page->comments().size(), 1u);
    const std::string time =
        Utility::sharedInstence()->dateFormatter1()->stringFromDate(1765760000.0);
    EXPECT_TRUE(shows("\"陈晓\"\n\"" + time + "\"\n\"计划很详细，点赞！\"\n")) << screen();
    EXPECT_TRUE(shows("\"2027年度培训计划发布\"\n\"#党校之声#\"")) << screen();
    // One comment of twenty asked for: nothing more to load, and the next page is 2.
    EXPECT_EQ(footerState(*page), platform::RefreshState::NoMoreData);
    EXPECT_EQ(page->page()->current_page(), 2);

    auto cell = std::dynamic_pointer_cast<WyxArticleMyCommentCell>(
        page->tableView()->cellForRowAtIndexPath(platform::IndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(cell);
    const auto picture = platform::ImageView_WebCache::imageURL(*cell->subscribeIconView());
    EXPECT_TRUE(picture.ends_with("/player/img/open/r9001/resolution/548x260")) << picture;
    // The avatar is the signed-in user's, whoever wrote it.
    EXPECT_EQ(platform::ImageView_WebCache::imageURL(*cell->headView()->avatarView()),
              "http://127.0.0.1:1/me.png");
}

TEST_F(WyxMineCommentsSubscribeTest, AFullPageKeepsLoadingAndARefreshStartsAgainAtOne) {
    gateway().answers().set(kMine, reply(manyComments(20)));
    auto page = open();
    ASSERT_EQ(page->comments().size(), 20u);
    EXPECT_NE(footerState(*page), platform::RefreshState::NoMoreData);
    gateway().answers().set(kMine, reply(manyComments(3), 2));
    page->tableView()->mj_footer()->beginRefreshing();
    advance();
    EXPECT_EQ(lastSent()[2]["current_page"], 2);
    EXPECT_EQ(page->comments().size(), 23u);
    EXPECT_EQ(footerState(*page), platform::RefreshState::NoMoreData);

    gateway().answers().set(kMine, reply(manyComments(2)));
    page->tableView()->mj_header()->beginRefreshing();
    advance();
    EXPECT_EQ(lastSent()[2]["current_page"], 1);
    EXPECT_EQ(page->comments().size(), 2u);
}

TEST_F(WyxMineCommentsSubscribeTest, AnEmptyReplyShowsNoContentUntilARefreshBringsSome) {
    gateway().answers().set(kMine, reply(json::array()));
    auto page = open();
    EXPECT_TRUE(shows(WyxTemplateViewController::kNoContent)) << screen();
    gateway().answers().remove(kMine);
    page->tableView()->mj_header()->beginRefreshing();
    advance();
    EXPECT_EQ(page->comments().size(), 1u);
    EXPECT_FALSE(shows(WyxTemplateViewController::kNoContent)) << screen();
}

TEST_F(WyxMineCommentsSubscribeTest, AFailureShowsItsMessageAndTheReloadAsksTheSamePageAgain) {
    gateway().answers().set(kMine, ServiceAnswer::failure(10001, "服务繁忙"));
    auto page = open();
    EXPECT_TRUE(shows("服务繁忙")) << screen();
    ASSERT_TRUE(page->networkErrorView());
    EXPECT_FALSE(page->tableView()->mj_header()->isRefreshing());
    gateway().answers().remove(kMine);
    page->loadDataAgain();
    advance();
    EXPECT_EQ(callsOf(kMine), 2u);
    EXPECT_EQ(lastSent()[2]["current_page"], 1);
    EXPECT_EQ(page->comments().size(), 1u);
}

TEST_F(WyxMineCommentsSubscribeTest, RepliesOfTheWrongShapeGiveAnEmptyListOrEmptyRows) {
    for (const json& bad : {json("x"), json({{"items", "none"}}), json({{"page", 3}})}) {
        gateway().answers().set(kMine, ServiceAnswer::withPayload(bad));
        auto page = open();
        EXPECT_TRUE(page->comments().empty()) << bad;
        EXPECT_TRUE(shows(WyxTemplateViewController::kNoContent)) << screen();
        nav->popViewControllerAnimated(false);
        advance();
    }
    // Items that are no records stand as empty ones.
    gateway().answers().set(kMine, ServiceAnswer::withPayload({{"items", {1, "a"}}}));
    auto page = open();
    ASSERT_EQ(page->comments().size(), 2u);
    EXPECT_EQ(page->comments()[0]->replyContent(), nullptr);
    EXPECT_FALSE(shows("##")) << screen();
}

TEST_F(WyxMineCommentsSubscribeTest, ARowOpensItsArticleWithoutCallbacks) {
    auto page = open();
    ASSERT_TRUE(tap("计划很详细，点赞！"));
    auto* detail = dynamic_cast<WyxSubscribeDetailViewController*>(top());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->articleId(), "a9001");
    EXPECT_FALSE(detail->praise());
    EXPECT_FALSE(detail->comment());
}

TEST(WyxArticleMyCommentCellTexts, TheAccountNameStandsBetweenHashesOnlyWhenThereIsOne) {
    const std::pair<json, std::string> cases[] = {
        {"党校之声", "#党校之声#"}, {"", ""}, {nullptr, ""}, {7, "#7#"}};
    for (const auto& [name, shown] : cases) {
        EXPECT_EQ(WyxArticleMyCommentCell::subscribeNameText(
                      *makeModel<WyxArticleMyComment>(json{{"subscribeName", name}})),
                  shown)
            << name;
    }
}

TEST(WyxMineCommentsHeadViewTexts, TheTimeIsWholeSecondsAndAnythingElseShowsNone) {
    WyxMineCommentsHeadView head({0, 0, 375, 70});
    head.setCreateTime(1765760000999LL);
    EXPECT_EQ(head.timeLabel()->text(),
              Utility::sharedInstence()->dateFormatter1()->stringFromDate(1765760000.0));
    for (const json& bad : {json("soon"), json(nullptr), json(true)}) {
        head.setCreateTime(bad);
        EXPECT_EQ(head.timeLabel()->text(), "") << bad;
    }
    head.setUser(makeModel<KibUser>(json{{"name", "李明"}}));
    EXPECT_EQ(head.nameLabel()->text(), "李明");
    head.setUser(nullptr);
    EXPECT_EQ(head.nameLabel()->text(), "");
}

}  // namespace
}  // namespace message::test
