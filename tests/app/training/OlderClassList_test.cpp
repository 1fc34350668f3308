// The older class list against the demo: one request of 200 refreshed by the pull-down, the
// row height from the name, the state mark, and the tap that opens the drawer or nothing.
#include "app/training/older/KibClassListViewController.h"

#include <gtest/gtest.h>

#include "app/framework/list/PullingRefreshTableView.h"
#include "app/training/MenuManager.h"
#include "app/training/older/KibClassListCell.h"
#include "demo/gateway/ServiceAnswer.h"
#include "platform/foundation/Json.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/ImageView.h"
#include "tests/app/training/TrainingPageFixture.h"

using nlohmann::json;

namespace {

constexpr const char* kClasses = "kib.class.list_nocount";

class OlderClassListTest : public training::test::TrainingPageFixture {
  protected:
    // The page is made by its class name through the registry and then cast, so the pointer is
    // null if the registry gives another type. push() ends in advance(), so the first request has
    // been made and answered by the time the page is returned.
    std::shared_ptr<KibClassListViewController> open() {
        auto made = KibPageRegistry::shared().pageWithClassName("KibClassListViewController");
        auto page = std::dynamic_pointer_cast<KibClassListViewController>(made);
        push(made);
        return page;
    }
};

TEST_F(OlderClassListTest, RowsShowTheStateAndOnlyOpenClassesOpenTheDrawer) {
    auto page = open();
    ASSERT_EQ(page->courseArray().size(), 3u);
    // The request body is an array by position, and the paging object is its second element.
    const auto sent = gateway().recorder().callsOf(kClasses).back().bodyJson.at(1);
    EXPECT_EQ(sent["page_size"], 200);
    EXPECT_EQ(sent["current_page"], 1);
    // A name of seven characters keeps the row at the base height of 60. The third demo class has
    // a longer name, so its row must be taller.
    EXPECT_EQ(KibClassListCell::heightFor("新任干部培训班"), 60);
    EXPECT_GT(KibClassListCell::heightFor(
                  platform::Json::text(page->courseArray()[2]->class_name()).value_or("")),
              60);
    auto& table = *page->courseTable();
    // Row 0 can be entered and hides its state mark, while row 1 shows it. From here the local
    // `open` hides the fixture's method of that name.
    auto open = std::dynamic_pointer_cast<KibClassListCell>(table.cellForRowAtIndexPath({0, 0}));
    auto waiting = std::dynamic_pointer_cast<KibClassListCell>(table.cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(open && waiting);
    EXPECT_TRUE(open->stateImgView()->isHidden());
    EXPECT_FALSE(waiting->stateImgView()->isHidden());

    // The driver reports the tap on the waiting row as done even though nothing opens, so the
    // refusal shows only in the list still being the top page.
    ASSERT_TRUE(driver.selectRow(page->courseTable(), {0, 1}).ok);
    advance();
    EXPECT_EQ(top(), page.get());
    ASSERT_TRUE(driver.selectRow(page->courseTable(), {0, 2}).ok);
    advance();
    EXPECT_EQ(top(), MenuManager::sharedInstence()->menuController().get());
    EXPECT_EQ(MenuManager::sharedInstence()->classId(), "c1003");
}

TEST_F(OlderClassListTest, AnEmptyReplyShowsItsTextAndThePullDownReplacesTheList) {
    // The empty reply has to be set before open(), because pushing the page already sends the
    // request.
    gateway().answers().set(kClasses, demo::ServiceAnswer::withPayload({{"items", json::array()}}));
    auto page = open();
    EXPECT_TRUE(shows(KibClassListViewController::kEmptyText)) << screen();
    // Taking the set answer away brings back the demo's own three classes for the next request.
    gateway().answers().remove(kClasses);
    ASSERT_TRUE(driver.pullToRefresh(page->courseTable()).ok);
    advance();
    EXPECT_EQ(page->courseArray().size(), 3u);
    EXPECT_FALSE(shows(KibClassListViewController::kEmptyText));
    // A second pull still gives 3 rows, not 6: a refresh replaces the rows instead of adding to
    // them.
    ASSERT_TRUE(driver.pullToRefresh(page->courseTable()).ok);
    advance();
    EXPECT_EQ(page->courseArray().size(), 3u);
}

}  // namespace
