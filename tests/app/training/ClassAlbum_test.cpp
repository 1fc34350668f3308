// The class album and certificate against the demo: two thumbnails a row under their filter
// keys, the browser at the tapped picture over all loaded ones, paging and the pull-down, the
// empty and failed replies; the certificate in both states, loaded under its own address.
#include <gtest/gtest.h>

#include <set>

#include "app/composer/DruPhotoAdapter.h"
#include "app/composer/model/KibPhoto.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/gateway/model/KibPage.h"
#include "app/training/album/KibCertificationViewController.h"
#include "app/training/album/KibPhotoViewController.h"
#include "app/training/detail/KibClassDetailViewController.h"
#include "app/training/model/KibClass.h"
#include "app/training/model/KibTrainDetail.h"
#include "demo/gateway/ServiceAnswer.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Button_WebCache.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WebImageManager.h"
#include "tests/app/training/TrainingPageFixture.h"

using nlohmann::json;

namespace {

// Service names as the gateway knows them. They key the replaced answers, the held calls and the
// recorded calls alike, so a name that differs from the one the page sends would leave all three
// without effect.
constexpr const char* kImages = "kib.topic.getimages";
constexpr const char* kCertificate = "kib.certificate.info";
constexpr const char* kDetail = "kib.extra.info";

// The number goes into both the address and the resource id, so a photo can be recognised later by
// either: picture(3) is full-3.png and r3.
json picture(int n) {
    return {{"attachmentType", "image"},
            {"attachmentUrl", "http://127.0.0.1:9/full-" + std::to_string(n) + ".png"},
            {"resourceId", "r" + std::to_string(n)}};
}

// Pictures come first, numbered from 0, then items of type doc that the album has to leave out.
// itemsOf(5, 2) is a reply of seven items that must give five photos.
json itemsOf(int pictures, int others = 0) {
    json items = json::array();
    for (int i = 0; i < pictures; ++i) items.push_back(picture(i));
    for (int i = 0; i < others; ++i) items.push_back({{"attachmentType", "doc"}});
    return items;
}

class ClassAlbumTest : public training::test::TrainingPageFixture {
  protected:
    // The view may be null before the first failure and may stay on the page, hidden, after a
    // later success. So all three conditions count: it exists, it is visible and it has a
    // superview.
    static bool errorShows(const TemplateViewController& page) {
        const auto& view = page.networkErrorView();
        return view && !view->isHidden() && view->superview();
    }
    std::shared_ptr<KibClass> course(const std::string& id = "c1001") {
        auto klass = std::make_shared<KibClass>();
        klass->setClass_id(id);
        return klass;
    }
    // The payload is wrapped as a successful reply and stays in force for later calls, until
    // another answer is set or the service's entry is removed and the demo answers again.
    void answer(const std::string& service, json payload) {
        gateway().answers().set(service, demo::ServiceAnswer::withPayload(std::move(payload)));
    }
    void answerImages(json items, int page = 1) {
        answer(kImages, {{"page", {{"current_page", page}, {"page_size", 20}}},
                         {"items", std::move(items)}});
    }
    // Made by class name with a dictionary of arguments, so the conversion of "course" and
    // "topicRequestType" into the page's own fields is exercised too. A page of another class
    // would give a null album.
    std::shared_ptr<KibPhotoViewController> openAlbum() {
        auto made = KibPageRegistry::shared().pageWithClassName(
            "KibPhotoViewController",
            {{"topicRequestType", "02"}, {"course", {{"class_id", "c1001"}}}});
        auto album = std::dynamic_pointer_cast<KibPhotoViewController>(made);
        push(made);
        return album;
    }
    // The course is set before the push, because the push makes the page load and its request
    // already carries the class id.
    std::shared_ptr<KibCertificationViewController> openCertificate(const std::string& id) {
        auto page = platform::make<KibCertificationViewController>();
        page->setCourse(course(id));
        push(page);
        return page;
    }
    // The paging object is the third argument of the request. Calls count from 0 in the order the
    // demo recorded them, and at() throws if there was no such call.
    json sentPage(std::size_t call) {
        return gateway().recorder().callsOf(kImages).at(call).bodyJson.at(2);
    }
};

TEST_F(ClassAlbumTest, FivePicturesGiveThreeRowsAndTheLastRowOpensTheBrowserAtFive) {
    answerImages(itemsOf(5, 2));
    auto album = openAlbum();
    ASSERT_EQ(album->photos().size(), 5u);
    auto& table = *album->photoTable();
    // Two pictures a row, rounded up: five pictures fill rows of 2, 2 and 1.
    ASSERT_EQ(table.numberOfRowsInSection(0), 3);
    auto last = std::dynamic_pointer_cast<KibPhotoCell>(table.cellForRowAtIndexPath({0, 2}));
    ASSERT_TRUE(last);
    EXPECT_FALSE(last->thumbnails()[0]->isHidden());
    // The odd picture leaves its neighbour unused, and the cell hides that thumbnail instead of
    // showing an empty one.
    EXPECT_TRUE(last->thumbnails()[1]->isHidden());

    // Thumbnails: 200 pt at the screen's scale, under resource id and resolution.
    const auto& photo = *album->photos()[3];
    // The filter is the resource id followed directly by the size in pixels: r3 and then 400x400,
    // which is 200 pt at a scale of 2.
    EXPECT_EQ(photo.filter(), "r3400x400");
    EXPECT_EQ(photo.imagePath(), "http://127.0.0.1:9/full-3.png");
    EXPECT_EQ(photo.imageName(), "r3");
    // The address is optional; a missing one is read as empty text, so the check fails instead of
    // throwing.
    EXPECT_NE(photo.imageUrl().value_or("").find("r3"), std::string::npos);

    // Row 1's second thumbnail is picture 3; the browser covers all five.
    auto middle = std::dynamic_pointer_cast<KibPhotoCell>(table.cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(middle);
    ASSERT_TRUE(driver.tapView(middle->thumbnails()[1]).ok);
    advance();
    auto browser = std::dynamic_pointer_cast<platform::PhotoBrowser>(nav->viewControllers().back());
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->currentIndex(), 3u);
    EXPECT_EQ(browser->numberOfPhotos(), 5u);
    EXPECT_EQ(browser->browserStyle(), platform::PhotoBrowserStyle::Pushed);
    // Popped first, so that the browser found on top of the stack afterwards is a new one and not
    // the one just checked.
    nav->popViewControllerAnimated(false);
    advance();
    album->photoCellClickedAtIndex(1, {0, 2});
    advance();
    browser = std::dynamic_pointer_cast<platform::PhotoBrowser>(nav->viewControllers().back());
    ASSERT_TRUE(browser);
    // Picture 4 stands alone in row 2, and the browser has to open on it, the last valid index of
    // five.
    EXPECT_EQ(browser->currentIndex(), 4u);
}

TEST_F(ClassAlbumTest, ItPagesByTwentyItemsAndThePullDownReplacesTheList) {
    // The demo: 20 items of which 16 are pictures, then 5 more.
    auto album = openAlbum();
    ASSERT_EQ(album->photos().size(), 16u);
    // The end is judged by the items received, not by the pictures kept: 16 pictures are fewer
    // than a page, but the reply held the full 20 items.
    EXPECT_FALSE(album->photoTable()->reachedTheEnd());
    EXPECT_EQ(sentPage(0)["current_page"], 1);
    EXPECT_EQ(sentPage(0)["page_size"], 20);
    ASSERT_TRUE(driver.scrollPastEnd(album->photoTable()).ok);
    advance();
    EXPECT_EQ(sentPage(1)["current_page"], 2);
    // The second page is appended, 16 + 5 = 21, and its 5 items fall short of 20, which ends the
    // list.
    ASSERT_EQ(album->photos().size(), 21u);
    EXPECT_TRUE(album->photoTable()->reachedTheEnd());

    ASSERT_TRUE(driver.pullToRefresh(album->photoTable()).ok);
    advance();
    EXPECT_EQ(sentPage(2)["current_page"], 1);
    EXPECT_EQ(album->photos().size(), 16u);
    // The end mark has to be cleared with the old list, or page 2 could not be fetched again by
    // scrolling.
    EXPECT_FALSE(album->photoTable()->reachedTheEnd());
}

TEST_F(ClassAlbumTest, APullDownCancelsTheNextPageItReplacesSoItsLateAnswerNeverAppends) {
    auto album = openAlbum();
    ASSERT_EQ(album->photos().size(), 16u);
    // An empty argument pattern holds each call of this service, so both the next page and the
    // reload will wait here.
    gateway().gate().hold(kImages, json::array());
    ASSERT_TRUE(driver.scrollPastEnd(album->photoTable()).ok);
    // The request for page 2 must have reached the gate before the reload starts; otherwise there
    // would be nothing under way to cancel.
    ASSERT_TRUE(runUntil([&] { return gateway().gate().waiting() == 1; }));
    album->loadDataAgain();
    // The cancelled call still counts as waiting, so two calls stand at the gate and both are
    // released together.
    ASSERT_TRUE(runUntil([&] { return gateway().gate().waiting() == 2; }));
    gateway().gate().release(kImages);
    advance();
    // Both reached the demo, in either order; only the first page shows, once.
    std::set<int> asked = {sentPage(1)["current_page"].get<int>(),
                           sentPage(2)["current_page"].get<int>()};
    EXPECT_EQ(asked, (std::set<int>{1, 2}));
    EXPECT_EQ(album->photos().size(), 16u);
    EXPECT_EQ(album->photoTable()->numberOfRowsInSection(0), 8);
    EXPECT_FALSE(album->photoTable()->isRefreshing());
    EXPECT_FALSE(album->photoTable()->reachedTheEnd());
    // The album's page object names the page to ask for next. After one first page that is 2; a
    // late answer that was still counted would move it on.
    EXPECT_EQ(album->page()->current_page(), 2);
}

TEST_F(ClassAlbumTest, NoPicturesShowTheEmptyTextAndFailuresLeaveThePageUsable) {
    // The reply has three items but no picture, so the empty text depends on the filtered photos
    // and not on the length of the reply.
    answerImages(itemsOf(0, 3));
    auto album = openAlbum();
    EXPECT_TRUE(shows(KibPhotoViewController::kEmptyText)) << screen();
    EXPECT_TRUE(album->photoTable()->reachedTheEnd());

    // A refusal by the service is silent: no error view and no message, but the refresh indicator
    // must still stop. Only the HTTP failure further down brings the error view.
    gateway().answers().set(kImages, demo::ServiceAnswer::failure(10004, "服务不存在"));
    album->loadDataAgain();
    advance();
    EXPECT_FALSE(errorShows(*album));
    EXPECT_FALSE(album->photoTable()->isRefreshing());
    EXPECT_FALSE(shows("服务不存在"));

    gateway().answers().set(kImages, demo::ServiceAnswer::httpStatus(500));
    album->loadDataAgain();
    advance();
    EXPECT_TRUE(errorShows(*album));
    // The good answer is put in place before the tap, since the button sends the request again at
    // once.
    answerImages(itemsOf(2));
    ASSERT_TRUE(tap("重新加载"));
    advance();
    EXPECT_EQ(album->photos().size(), 2u);
    EXPECT_FALSE(errorShows(*album));
}

TEST_F(ClassAlbumTest, AGrantedCertificateLoadsUnderItsAddressAndOpensModally) {
    auto& loader = platform::WebImageManager::sharedManager();
    // The image loader is shared by all pages, so a key filter left by another page would still
    // apply. With this one every image would share one cache key, and the certificate could come
    // up as someone else's thumbnail; opening the page has to clear it.
    loader.setCacheKeyFilter([](const std::string&) { return std::string("thumb-key"); });
    auto page = openCertificate("c1001");
    EXPECT_EQ(loader.cacheKeyFilter(), nullptr);
    EXPECT_NE(page->certificationUrl().find("/home/file/photo.png"), std::string::npos);
    EXPECT_EQ(platform::Button_WebCache::imageURLForState(*page->certificationButton(),
                                                          platform::control_state::Normal),
              page->certificationUrl());
    EXPECT_FALSE(shows(KibCertificationViewController::kEmptyText));
    EXPECT_EQ(gateway().recorder().callsOf(kCertificate).back().bodyJson,
              json::array({"10001", "c1001"}));

    ASSERT_TRUE(driver.tapView(page->certificationButton()).ok);
    advance();
    auto browser = std::dynamic_pointer_cast<platform::PhotoBrowser>(presented());
    // The browser may be presented by itself or as the root of a navigation controller; both are
    // accepted.
    if (!browser) {
        if (auto stack = std::dynamic_pointer_cast<platform::NavigationController>(presented())) {
            browser =
                std::dynamic_pointer_cast<platform::PhotoBrowser>(stack->viewControllers().front());
        }
    }
    ASSERT_TRUE(browser);
    EXPECT_EQ(browser->browserStyle(), platform::PhotoBrowserStyle::Presented);
    EXPECT_EQ(browser->numberOfPhotos(), 1u);
}

TEST_F(ClassAlbumTest, NoCertificateShowsItsTextAndALostNetworkItsErrorView) {
    auto page = openCertificate("c1002");
    EXPECT_TRUE(shows(KibCertificationViewController::kEmptyText)) << screen();
    // The address stays empty without a certificate, and the tap below relies on that to open
    // nothing.
    EXPECT_TRUE(page->certificationUrl().empty());
    // Nothing to show: a tap opens nothing.
    (void)driver.tapView(page->certificationButton());
    advance();
    EXPECT_FALSE(presented());

    // An empty object is a successful reply without a certificate and must read the same as the
    // demo's own answer for c1002.
    answer(kCertificate, json::object());
    page->loadDataAgain();
    advance();
    EXPECT_TRUE(shows(KibCertificationViewController::kEmptyText));

    gateway().answers().set(kCertificate, demo::ServiceAnswer::httpStatus(500));
    page->loadDataAgain();
    advance();
    EXPECT_TRUE(errorShows(*page));
    // With the override gone the demo answers again. The class still has no certificate, yet the
    // error view must go, because the request itself succeeded.
    gateway().answers().remove(kCertificate);
    ASSERT_TRUE(tap("重新加载"));
    advance();
    EXPECT_FALSE(errorShows(*page));
}

TEST_F(ClassAlbumTest, TheClassDetailShowsItsRowsAndOnlyALostNetwork) {
    auto page = platform::make<KibClassDetailViewController>();
    page->setCourseId("c1003");
    push(page);
    // A detail without contacts shows no contact rows; the odd keys read as their numbers.
    EXPECT_EQ(page->trainDetail()->trainMealsFee(), 35.0);
    EXPECT_EQ(page->trainDetail()->trainPeopleNumber(), 30);
    EXPECT_TRUE(shows("电网调度运行技术骨干研修班"));
    EXPECT_TRUE(shows("35.00元"));
    for (const auto& row : page->trainDetailArray()) EXPECT_NE(row.first, "联系人");

    // A refusal keeps the rows of the first load on the page and shows no error view, as in the
    // album.
    gateway().answers().set(kDetail, demo::ServiceAnswer::failure(10004, "服务不存在"));
    page->loadDataAgain();
    advance();
    EXPECT_FALSE(errorShows(*page));
    EXPECT_FALSE(page->trainDetailArray().empty());
    gateway().answers().set(kDetail, demo::ServiceAnswer::httpStatus(500));
    page->loadDataAgain();
    advance();
    EXPECT_TRUE(errorShows(*page));
}

}  // namespace
