/*
 * Drives the joined-circles page from creation to answer and checks what it asks the gateway for,
 * what it shows, and what a tapped row or bar button starts. A page is handed to open() with its
 * content type, and the checks then read the fixture's page, its recorded requests and the text on
 * screen. One test skips open() to see what becomes of a request whose page is released.
 */
#include "app/framework/circles/KibJoinedCicleViewController.h"

#include <gtest/gtest.h>

#include "JoinedCirclesFixture.h"
#include "app/framework/KibPageRegistry.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"

namespace {

using joined::test::JoinedCirclesTest;
using joined::test::OpeningJoinedPage;

TEST_F(JoinedCirclesTest, EachKindTitlesThePageAndAsksForItsOwnList) {
    struct Case {
        unsigned long type;
        const char* title;
        bool isPrivate;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {0, "我加入的社区", false, {"党建业务交流", "读书分享"}},
        {1, "我加入的圈子", true, {"新任干部培训班", "安全生产专题培训班", "数字化转型研修班"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The recorder carries over between cases, so without this sent().front() could still be
        // the request of the previous content type.
        gateway().recorder().clear();
        open(std::dynamic_pointer_cast<KibJoinedCicleViewController>(
                 KibPageRegistry::shared().pageWithClassName(
                     KibJoinedCicleViewController::kClassName, {{"contentType", c.type}})),
             c.type);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->title(), c.title);
        EXPECT_EQ(sent().front(), nlohmann::json::array({kUser, c.isPrivate}));
        EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), static_cast<long>(c.rows.size()));
        for (const auto& row : c.rows) EXPECT_TRUE(shows(row)) << row;
        EXPECT_FALSE(shows("还没加入"));
    }
}

TEST_F(JoinedCirclesTest, ARowOpensItsCircleWithoutCategory) {
    auto opening = platform::make<OpeningJoinedPage>();
    open(opening, 1);
    ASSERT_TRUE(driver.selectRow("安全生产专题培训班"));
    EXPECT_EQ(opening->opened,
              (std::vector<std::vector<std::string>>{{"c1002", "安全生产专题培训班", "", ""}}));
}

TEST_F(JoinedCirclesTest, TheBarsAddButtonStartsTheScan) {
    auto opening = platform::make<OpeningJoinedPage>();
    open(opening, 1);
    auto item = opening->navigationItem().rightBarButtonItem();
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->customView(), nullptr);
    EXPECT_EQ(item->customView()->frame().size, (platform::Size{40, 40}));
    ASSERT_TRUE(driver.tapView(item->customView()));
    EXPECT_EQ(opening->scans, 1);
}

TEST_F(JoinedCirclesTest, AnAnswerAfterThePageHasGoneDoesNothing) {
    std::weak_ptr<KibJoinedCicleViewController> gone;
    {
        auto made = platform::make<KibJoinedCicleViewController>();
        gone = made;
        // This call alone sends the request. The page is released at the closing brace with the
        // answer still due, and settle() then gives that answer time to arrive.
        made->setContentType(1);
    }
    settle();
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(sent().size(), 1u);
}

}  // namespace
