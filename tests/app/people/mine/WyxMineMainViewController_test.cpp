// The mine tab driven as a person does on the demo: the profile fetched on every appearance and
// written back into the profile store, the rows and the pages they open, the QR row, the
// version's double tap and the logout.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/framework/web/WyxKibWebViewController.h"
#include "app/people/mine/MineTabFixture.h"
#include "app/people/mine/WyxMineHeadCell.h"
#include "app/people/mine/WyxMineMainViewModel.h"
#include "app/people/mine/WyxQRViewCell.h"
#include "app/people/release/WyxReleaseNoteViewController.h"
#include "app/session/login/OrvLoginViewController.h"
#include "demo/gateway/GatewaySite.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/AlertPresentation.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"

namespace people::test {
namespace {

using nlohmann::json;

// Reads the bytes as stored, line ends included. A file that cannot be opened gives an empty text.
std::string golden(const std::string& name) {
    std::ifstream in(platform::ProgramTree::path("/tests/app/people/release/golden/") + name,
                     std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first section's row 0 is the head row and row 1 the QR row. Cells are fetched again on every
// call, so a check after a new appearance sees what the table shows now.
class WyxMineMainViewControllerTest : public MineTabFixture {
  protected:
    // The mine tab shown again: another tab first, then back to it.
    void appearAgain() {
        // A fatal assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(driver.selectTab(0).ok);
        advance();
        ASSERT_TRUE(driver.selectTab(2).ok);
        advance();
    }
    std::shared_ptr<platform::TableView> table() const { return mine()->tableView(); }
    // A swipe up to the end of the list, where the version and the logout button stand.
    void scrollToFooter() {
        ASSERT_TRUE(driver.swipe(table(), {0, 1000}).ok);
        advance();
    }
    // Null when the table gives no cell for the row or one of another class; the same holds for
    // qrCell().
    std::shared_ptr<WyxMineHeadCell> headCell() const {
        return std::dynamic_pointer_cast<WyxMineHeadCell>(table()->cellForRowAtIndexPath({0, 0}));
    }
    std::shared_ptr<WyxQRViewCell> qrCell() const {
        return std::dynamic_pointer_cast<WyxQRViewCell>(table()->cellForRowAtIndexPath({0, 1}));
    }
};

TEST_F(WyxMineMainViewControllerTest, TheProfileIsAskedOnEveryAppearanceAndShownInTheHeadRow) {
    ASSERT_NE(mine(), nullptr);
    EXPECT_EQ(mine()->navigationItem().title(), "我的");
    // The fixture cleared the recorder just before it selected this tab, so the first appearance
    // is the only call.
    EXPECT_EQ(calls(kProfile), 1u);
    const auto sent = gateway().recorder().callsOf(kProfile).back().bodyJson;
    // The body is an array with the user id as its one element.
    EXPECT_EQ(sent, json::array({kUser}));
    // The demo's record replaced the stored name, in the row and in the store.
    EXPECT_TRUE(shows("陈晓")) << screen();
    EXPECT_TRUE(shows("省电力公司")) << screen();
    EXPECT_FALSE(shows("旧名字")) << screen();
    auto store = UserDefault::sharedUser();
    EXPECT_EQ(store->realName(), "陈晓");
    // The expected link starts with the address of the running demo site, so it is put together
    // here and not written out.
    EXPECT_EQ(store->iconUrl(), demo().site("homeSite")->address() + "/avatar/10001/middle_1.jpg");
    appearAgain();
    EXPECT_EQ(calls(kProfile), 2u);
    // Coming back from a pushed page is an appearance too, which makes the third call.
    ASSERT_TRUE(selectRow("我的积分"));
    ASSERT_TRUE(driver.back().ok);
    advance();
    EXPECT_EQ(calls(kProfile), 3u);
}

TEST_F(WyxMineMainViewControllerTest, ANewNameAndAvatarReachTheHeadRowAndAllEightStoredFields) {
    const std::string avatar = demo().site("homeSite")->address() + "/avatar/10001/middle_2.jpg";
    // The reply differs from the demo's record, and accountType comes as the string "2" to show
    // that the store turns it into a number. The answer takes effect at the next appearance.
    gateway().answers().set(
        kProfile, demo::ServiceAnswer::withPayload(json::array({{{"userId", kUser},
                                                                 {"name", "陈晓明"},
                                                                 {"iconUrl", avatar},
                                                                 {"organizationName", "市公司"},
                                                                 {"postName", "处长"},
                                                                 {"isOutter", true},
                                                                 {"gender", 1},
                                                                 {"accountType", "2"},
                                                                 {"companyName", "总公司"}}})));
    appearAgain();
    auto cell = headCell();
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->nameLabel()->text(), "陈晓明");
    // The row shows companyName "总公司" and not organizationName "市公司", though both are stored.
    EXPECT_EQ(cell->companyLabel()->text(), "总公司");
    // The post is stored but stays hidden in this style of the cell, even when the reply carries
    // one.
    EXPECT_TRUE(cell->postLabel()->isHidden());
    // Looks at the link the image view was given, so the check does not depend on the picture
    // having loaded.
    EXPECT_EQ(platform::ImageView_WebCache::imageURL(*cell->avatarView()), avatar);
    auto store = UserDefault::sharedUser();
    EXPECT_EQ(store->realName(), "陈晓明");
    EXPECT_EQ(store->iconUrl(), avatar);
    EXPECT_EQ(store->organizationName(), "市公司");
    EXPECT_EQ(store->postName(), "处长");
    EXPECT_TRUE(store->isOutsideUser());
    EXPECT_EQ(store->gender(), 1);
    EXPECT_EQ(store->accountType(), 2);
    EXPECT_EQ(store->companyName(), "总公司");
}

TEST_F(WyxMineMainViewControllerTest, AReplyThatBuildsNoRecordOrFailsChangesNothing) {
    // Kept as the store returns it, an optional, which is why the label is compared with its
    // content below.
    const auto before = UserDefault::sharedUser()->realName();
    // A text in place of a list, an empty list and a refused call: the first two succeed as calls
    // but hold no record to build from.
    for (auto answer : {demo::ServiceAnswer::withPayload("nobody"),
                        demo::ServiceAnswer::withPayload(json::array()),
                        demo::ServiceAnswer::failure(10001, "失败")}) {
        gateway().answers().set(kProfile, answer);
        // Each new answer needs another appearance, because that is what sends the request.
        appearAgain();
        EXPECT_EQ(UserDefault::sharedUser()->realName(), before);
        EXPECT_EQ(headCell()->nameLabel()->text(), *before);
    }
}

TEST_F(WyxMineMainViewControllerTest, EachRowOpensItsPageWithTheTabBarHidden) {
    struct Case {
        const char* row;
        const char* page;
    };
    // Each expected text has the form nameOf() gives: class, arguments, title. "我的社区" and "我的圈子"
    // open the same class and differ only in contentType.
    const Case cases[] = {
        {"我的下载", "KibClearCacheViewController {} "},
        {"我的培训班", "WyxRevClassHomeViewController {} "},
        {"我的社区", "KibJoinedCicleViewController {\"contentType\":0} "},
        {"我的圈子", "KibJoinedCicleViewController {\"contentType\":1} "},
        {"我的订阅号", "WyxSubscribeListViewController {} 订阅号"},
        {"我的积分", "WyxPointListViewController {} 我的积分"},
        {"话题", "MineTopicViewController {\"mineTopicType\":2} 我的话题"},
        {"评论", "WyxMineCommentsController {} 我的评论"},
        {"收藏", "WyxMineCollectOrReviewContainerController {\"type\":1} 我的收藏"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(selectRow(c.row)) << c.row;
        const std::string name = nameOf(top());
        // A page names itself as its view loads; the ones not built yet show no title.
        EXPECT_EQ(name.substr(0, std::string(c.page).size()), c.page) << c.row;
        EXPECT_TRUE(top()->hidesBottomBarWhenPushed()) << c.row;
        // The tab's own page and the one just opened, so a tap pushes exactly one page.
        EXPECT_EQ(stack()->viewControllers().size(), 2u) << c.row;
        ASSERT_TRUE(driver.back().ok) << c.row;
        advance();
        EXPECT_EQ(top(), mine()) << c.row;
        // The row must not stay highlighted after the return.
        EXPECT_FALSE(table()->indexPathForSelectedRow()) << c.row;
    }
}

TEST_F(WyxMineMainViewControllerTest, TheHeadRowAndTheCourseRowOpenTheirSitesWithoutSharing) {
    auto& settings = platform::Settings::shared();
    struct Case {
        // An assertion inside the lambda ends only the lambda. A failed tap is then caught below,
        // where the page on top is not a web page.
        std::function<void()> open;
        std::string address;
    };
    const Case cases[] = {
        {[&] { ASSERT_TRUE(selectRow("陈晓")); },
         settings.string("personalCentre.address") + "/id/"},
        {[&] { ASSERT_TRUE(selectRow("我的课单")); },
         settings.string("courseSite.address") + "/knowledge/mobile/mycourses.xhtml"},
    };
    // With an empty setting the page and the expectation could still agree on the bare path, so
    // the address has to be filled for the comparison to mean something.
    ASSERT_FALSE(settings.string("courseSite.address").empty());
    for (const auto& c : cases) {
        c.open();
        auto* page = dynamic_cast<WyxKibWebViewController*>(top());
        ASSERT_NE(page, nullptr) << c.address;
        EXPECT_EQ(page->urlString(), c.address);
        // The share button would stand here, so an empty place is what "without sharing" means.
        EXPECT_EQ(page->navigationItem().rightBarButtonItem(), nullptr);
        EXPECT_TRUE(page->hidesBottomBarWhenPushed());
        ASSERT_TRUE(driver.back().ok);
        advance();
    }
    // The QR row opens nothing.
    ASSERT_TRUE(driver.selectRow(table(), {0, 1}).ok);
    advance();
    EXPECT_EQ(top(), mine());
}

TEST_F(WyxMineMainViewControllerTest, TheQRRowCarriesTheUserCodeDrawnOnce) {
    auto cell = qrCell();
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->userId(), kUser);
    // Kept so that the check at the end can compare the picture object itself, not just its looks.
    const auto image = cell->qrImageView()->image();
    ASSERT_TRUE(image && image->bitmap());
    EXPECT_EQ(image->size(), (platform::Size{300, 300}));
    // Another id for the same cell keeps the picture it drew.
    gateway().answers().set(kProfile, demo::ServiceAnswer::withPayload(
                                          json::array({{{"userId", "10002"}, {"name", "李明"}}})));
    appearAgain();
    // The cell takes the new id but still holds the very same image object, so a cell draws its
    // code only once.
    EXPECT_EQ(qrCell()->userId(), "10002");
    EXPECT_EQ(qrCell()->qrImageView()->image(), image);
}

TEST(WyxQRViewCellTest, AnEmptyUserIdGivesNoCode) {
    auto objects = platform::Nib::loadNibNamed(WyxQRViewCell::kClassName, nullptr);
    // The nib must hold just the cell, since the next line takes the first object.
    ASSERT_EQ(objects.size(), 1u);
    auto cell = std::dynamic_pointer_cast<WyxQRViewCell>(objects.front());
    ASSERT_TRUE(cell);
    cell->setUserId("");
    // Lets pending work finish first, so a picture that arrived late would still be noticed.
    platform::RunLoop::main().runUntilIdle();
    EXPECT_EQ(cell->qrImageView()->image(), nullptr);
    // The code is drawn on the work queue and shown once it is done.
    cell->setUserId("12345");
    platform::RunLoop::main().runUntilIdle();
    // The empty id did not use up the cell's one drawing: a real id set later still gets its code.
    EXPECT_NE(cell->qrImageView()->image(), nullptr);
}

TEST_F(WyxMineMainViewControllerTest, ADoubleTapOnTheVersionOpensTheReleaseNotes) {
    EXPECT_EQ(WyxMineMainViewModel::versionText(), "学苑v2.1.0");
    // The version label is below the visible rows, so it has to be brought into view before it can
    // be read or tapped.
    scrollToFooter();
    EXPECT_TRUE(shows("学苑v2.1.0")) << screen();
    auto version = driver.findIdentifier("versionLabel");
    // Found by its identifier, because the double tap needs the view itself.
    ASSERT_TRUE(version);
    // A single tap is nobody's: the label waits for two.
    driver.tapView(version);
    advance();
    EXPECT_EQ(top(), mine());
    ASSERT_TRUE(driver.doubleTapView(version).ok);
    advance();
    auto* notes = dynamic_cast<WyxReleaseNoteViewController*>(top());
    ASSERT_NE(notes, nullptr);
    EXPECT_TRUE(notes->hidesBottomBarWhenPushed());
    // Both texts must equal their stored files exactly, blanks and line ends included.
    EXPECT_EQ(notes->textView()->text(), golden("version-history.txt"));
    EXPECT_EQ(notes->provisionLabel()->text(), golden("certificate-dates.txt"));
    EXPECT_EQ(notes->view()->backgroundColor(),
              platform::Color::colorWithRed(0.925, 0.925, 0.945, 1));
}

TEST_F(WyxMineMainViewControllerTest, OnlyConfirmingTheLogoutSignsOutOnce) {
    scrollToFooter();
    ASSERT_TRUE(tap("退出登录"));
    auto* alert = driver.topAlert();
    ASSERT_TRUE(alert);
    // The expected title is looked up in the bundle, so this does not depend on the wording of the
    // language file.
    EXPECT_EQ(alert->alertTitle(),
              platform::Bundle::main().localizedStringForKey("ExitCurrentUser", ""));
    ASSERT_TRUE(driver.answerAlert("取消").ok);
    advance();
    // The deregistration call marks a real logout; cancelling must send none and leave the user
    // signed in.
    EXPECT_EQ(calls("upns.device.deregist"), 0u);
    EXPECT_TRUE(UserDefault::sharedUser()->hasLogined());

    ASSERT_TRUE(tap("退出登录"));
    ASSERT_TRUE(driver.answerAlert("确定").ok);
    advance();
    // Exactly one call over both rounds, so the cancelled alert left nothing behind that fires
    // later.
    EXPECT_EQ(calls("upns.device.deregist"), 1u);
    EXPECT_FALSE(UserDefault::sharedUser()->hasLogined());
    // Read from the window directly, because the root is no longer the tab shell that the
    // fixture's helpers expect.
    EXPECT_NE(dynamic_cast<OrvLoginViewController*>(delegate->window()->rootViewController().get()),
              nullptr);
}

TEST(WyxMineHeadCellTest, TheAlumniDetailStyleShowsThePostBesideTheAvatarAndNoCompany) {
    // The cell is loaded on its own, without the app or the demo, as its layout needs neither.
    auto objects = platform::Nib::loadNibNamed(WyxMineHeadCell::kClassName, nullptr);
    auto cell = std::dynamic_pointer_cast<WyxMineHeadCell>(objects.back());
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->postLabel()->isHidden());
    cell->changeToAlumniDetailStyle();
    // Read after the change of style, so the labels are measured against the avatar's final place.
    const auto avatar = cell->avatarView()->frame();
    EXPECT_FALSE(cell->postLabel()->isHidden());
    // The company label is taken out of the cell altogether, not just hidden, while the post label
    // is only shown.
    EXPECT_EQ(cell->companyLabel()->superview(), nullptr);
    // Both labels start 8 to the right of the avatar. The name's top lines up with the avatar's
    // top and the post's bottom with its bottom, so an avatar ending at 60 would put both at 68.
    EXPECT_EQ(cell->nameLabel()->frame().minX(), avatar.maxX() + 8);
    EXPECT_EQ(cell->nameLabel()->frame().minY(), avatar.minY());
    EXPECT_EQ(cell->postLabel()->frame().minX(), avatar.maxX() + 8);
    EXPECT_EQ(cell->postLabel()->frame().maxY(), avatar.maxY());
}

}  // namespace
}  // namespace people::test
