/*
 * Feeds links to the router page and checks what follows: the page on screen, the circle home
 * asked for, the services called and the main shell requests. Two tables of links run through one
 * parameterised test, while single tests cover what a row cannot express, such as circle context,
 * delegates, other apps' schemes, links built in code and nesting. Each jump waits for answers and
 * page transitions before anything is compared. Pages stay on the stack between jumps within one
 * test, so a later expectation can depend on an earlier jump.
 */
#include "app/framework/base/ZoneRootViewController.h"

#include <gtest/gtest.h>

#include "app/community/ZoneMenuManager.h"
#include "app/community/model/ZoneCategory.h"
#include "app/community/model/ZoneCircle.h"
#include "app/community/pages/ZoneGreatTopicViewController.h"
#include "app/framework/circles/KibJoinedCicleViewController.h"
#include "app/framework/router/RouterFixture.h"

namespace router::test {
namespace {

using json = nlohmann::json;
using Strings = std::vector<std::string>;

// Repeats the fixture's page name because the tables at namespace scope cannot reach its protected
// constant; the two must stay equal.
constexpr const char* kWeb = "ZoneHomePageImgViewController";
// Must be defined above the tables: these strings are built at start-up in the order they appear
// in the file, and the rows below concatenate this one.
const std::string kCircle1 = "新任干部培训班";

// One link and what the router made of it for the signed-in member of c1001 and c2001.
struct LinkCase {
    // Becomes the ending of the test name, so it must be unique within its table and contain only
    // letters, digits or underscores.
    const char* name;
    std::string link;
    // The page on screen afterwards (see RouterFixture::opened).
    std::string opened;
    // The circle's own home asked for, "id|name|categoryId|categoryName", or empty.
    std::string circleHome;
    // Compared in order and in full, after the fixture has dropped the calls it counts as the
    // opened pages' own.
    Strings services;
};

class RouterLinkTest : public RouterFixture, public ::testing::WithParamInterface<LinkCase> {};

// A row with "-" as its page and an empty circle home means the link was ignored; "-" with a
// circle home means the router passed the request on and the recorder caught it.
TEST_P(RouterLinkTest, OpensWhatTheLinkNames) {
    const auto& row = GetParam();
    jump(row.link);
    EXPECT_EQ(opened(), row.opened);
    EXPECT_EQ(router->circleHomes, row.circleHome.empty() ? Strings{} : Strings{row.circleHome});
    EXPECT_EQ(services(), row.services);
    // Holds for all rows because neither table has a link of type 13, the one that asks for the
    // main shell; it has its own tests below.
    EXPECT_TRUE(shell->presented.empty());
}

// Only the fourth field of a link reaches the page: "3,c1001,5,77,..." yields topicId 77, while
// circle and category travel through the menu manager.
const std::string kTopicDetail =
    R"(ZoneCommonTopicDetailViewController {"topic":{"topicId":"77"}})";

// Operation links of every type for circles the user belongs to.
const LinkCase kOperationLinks[] = {
    {"Type1Community", "1,c2001,,,党建业务交流圈,", "-", "c2001|党建业务交流圈||", {}},
    {"Type2CommunityAtCategory",
     "2,c2001,5,,党建业务交流圈,通知",
     "-",
     "c2001|党建业务交流圈|5|通知",
     {}},
    {"Type3TopicDetail", "3,c1001,5,77," + kCircle1 + ",通知", kTopicDetail, "", {}},
    {"Type4FeaturedDetail",
     "4,c1001,5,77," + kCircle1 + ",通知",
     R"(ZoneGreatDetailViewController {"zoneTopic":{"topicId":"77"}})",
     "",
     {}},
    {"Type5FeaturedList", "5,c1001,5,,,", "ZoneGreatTopicViewController {}", "", {}},
    {"Type6FeaturedListOfCategory", "6,c1001,5,,,", "ZoneGreatTopicViewController {}", "", {}},
    {"Type7Circle", "7,c1001,,," + kCircle1 + ",", "-", "c1001|" + kCircle1 + "||", {}},
    {"Type8Circle", "8,c1001,5,," + kCircle1 + ",通知", "-", "c1001|" + kCircle1 + "||", {}},
    {"Type9Nothing", "9,c1001,,,,", "-", "", {}},
    {"Type10Nothing", "10,c1001,,,,", "-", "", {}},
    {"Type11EnrolledOnlineClass",
     "11,o2001,,,,",
     R"(WyxClassDetailTabBarController {"onlineClass":{"class_id":"o2001"}})",
     "",
     // The details tab loads the class and its praise state itself.
     {"training.queryinfo", "training.queryinfobystudent", "training.praise.querypraise"}},
    {"Type11OnlineClassToEnrol",
     "11,o2004,,,,",
     "WyxOnlineEnrolInfoController "
     "{\"classDetail\":{\"description\":\"公司概况、规章制度与安全须知\","
     "\"hasSignUp\":false,\"id\":\"o2004\",\"name\":\"新员工入职在线培训\",\"progress\":0}}",
     "",
     // The enrolment page asks for the profile as it appears.
     {"training.queryinfo", "kib.user.getuserinfobyid"}},
    {"Type12OfflineClassHome",
     "12,c1001,,,,",
     R"(WyxClassMainViewController {"mainClass":{"class_id":"c1001","class_name":"新任干部培训班"}})",
     "",
     {"kib.extra.getextrainfo"}},
    {"Type14ClosedCircle", "14,c1001,,," + kCircle1 + ",", "-", "c1001|" + kCircle1 + "||", {}},
    {"Type15ClosedCircleAtCategory",
     "15,c1001,5,," + kCircle1 + ",通知",
     "-",
     "c1001|" + kCircle1 + "|5|通知",
     {}},
    {"Type0Nothing", "0,c1001,,,,", "-", "", {}},
    {"Type16Nothing", "16,c1001,,,,", "-", "", {}},
    {"NegativeTypeNothing", "-1,c1001,,,,", "-", "", {}},
    {"TypeNotANumberNothing", "x,c1001,,,,", "-", "", {}},
    {"TypeReadByItsLeadingNumber", " 7x,c1001,,,圈,", "-", "c1001|圈||", {}},
    {"FiveFieldsNothing", "3,c1001,5,77,Class A", "-", "", {}},
    {"SevenFieldsNothing", "3,c1001,5,77,Class A,Notice,x", "-", "", {}},
    {"EmptyLinkNothing", ",,,,,", "-", "", {}},
};
// A link needs exactly six comma-separated fields; five or seven do nothing. Types 2 and 15 pass
// the category on, whereas type 8 drops it: "8,c1001,5,,...,通知" ends as "c1001|...||". The type is
// read by its leading number, so " 7x" counts as 7 and "x" as nothing.
INSTANTIATE_TEST_SUITE_P(OperationLinks, RouterLinkTest, ::testing::ValuesIn(kOperationLinks),
                         [](const auto& info) { return std::string(info.param.name); });

// App links of the "kib://" scheme and plain addresses.
const LinkCase kAppLinks[] = {
    {"Address",
     "http://127.0.0.5/news/1.html",
     std::string(kWeb) + R"( {"zoneOperation":{"linkUrl":"http://127.0.0.5/news/1.html"}})",
     "",
     {}},
    {"WwwAddress",
     "www.example.org/a",
     std::string(kWeb) + R"( {"zoneOperation":{"linkUrl":"www.example.org/a"}})",
     "",
     {}},
    {"WebPage",
     "kib://jump?name='新闻'&id='web'&link='https://127.0.0.5/n?a=1'",
     std::string(kWeb) + R"( {"zoneOperation":{"linkUrl":"https://127.0.0.5/n?a=1"}})",
     "",
     {}},
    {"AdvertisementForTheWeb",
     "kib://jump?id='ad'&app='web'&link='http://127.0.0.5/ad'",
     std::string(kWeb) + R"( {"zoneOperation":{"linkUrl":"http://127.0.0.5/ad"}})",
     "",
     {}},
    {"AdvertisementRoutedInside",
     "kib://jump?id='ad'&app='lanqiao'&link='3,c1001,5,77,班,通知'",
     kTopicDetail,
     "",
     {}},
    {"AdvertisementForAnotherAppNothing",
     "kib://jump?id='ad'&app='mall'&link='http://a.b/'",
     "-",
     "",
     {}},
    {"JoinedCommunities",
     "kib://jump?name='社区'&id='community'",
     R"(KibJoinedCicleViewController {"contentType":0})",
     "",
     {"kib.v2.operation.getmytrainlist"}},
    {"JoinedCircles",
     "kib://jump?id='circle'",
     R"(KibJoinedCicleViewController {"contentType":1})",
     "",
     {"kib.v2.operation.getmytrainlist"}},
    {"InnerAddress",
     "kib://jump?id='inner'&link='http://127.0.0.5/x'",
     std::string(kWeb) + R"( {"zoneOperation":{"linkUrl":"http://127.0.0.5/x"}})",
     "",
     {}},
    {"InnerSixFields",
     "kib://jump?id='inner'&link='7,c1001,,,新任干部培训班,'",
     "-",
     "c1001|" + kCircle1 + "||",
     {}},
    {"InnerFiveFieldsNothing",
     "kib://jump?id='inner'&link='7,c1001,,,新任干部培训班'",
     "-",
     "",
     {}},
    {"PercentEscapedLink",
     "kib://jump?id=%27circle%27",
     R"(KibJoinedCicleViewController {"contentType":1})",
     "",
     {"kib.v2.operation.getmytrainlist"}},
    {"BadEscapeNothing", "kib://jump?id='circle'&x='%zz'", "-", "", {}},
    {"UnknownKindNothing", "kib://jump?id='shop'&link='http://a.b/'", "-", "", {}},
    {"KeysAndValuesUnpairedNothing", "kib://jump?id='circle'&link='a", "-", "", {}},
    {"KindComparedExactlyNothing", "kib://jump?id='Circle'", "-", "", {}},
};
// Both tables share one test body and differ by prefix. These rows fix that escapes are decoded
// before the quoted values are read, that one bad escape or an unclosed quote voids the whole
// link, and that the id is compared with its case.
INSTANTIATE_TEST_SUITE_P(AppLinks, RouterLinkTest, ::testing::ValuesIn(kAppLinks),
                         [](const auto& info) { return std::string(info.param.name); });

// Links that open a page in the circle's context set that context first.
TEST_F(RouterFixture, APageInACircleGetsTheCircleContext) {
    jump("6,c1001,5,,新任干部培训班,通知");
    auto* list = dynamic_cast<ZoneGreatTopicViewController*>(driver.visiblePage());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isEnteredFromHomePage());
    EXPECT_TRUE(list->hidesBottomBarWhenPushed());
    // Fetched once and read again after the second jump, which must replace the context left by
    // the first.
    auto menu = ZoneMenuManager::shared();
    EXPECT_EQ(menu->circleId(), "c1001");
    EXPECT_EQ(menu->circleName(), "新任干部培训班");
    EXPECT_EQ(menu->categoryId(), "5");
    EXPECT_EQ(menu->categoryName(), "通知");
    // The list ends with the featured topics of the linked circle and category; its request may
    // still be on its way to the demo on a loaded machine.
    ASSERT_TRUE(loop().runUntil(
        [this] { return !gateway().recorder().callsOf("kib.v2.topic.topiclist").empty(); }, 20));
    const auto asked = sentTo("kib.v2.topic.topiclist");
    // The request body is an array; circle and category sit at positions 1 and 2.
    EXPECT_EQ(asked[1], "c1001");
    EXPECT_EQ(asked[2], "5");

    // Without a category in the link, the context has none.
    jump("3,c2001,9,77,党建业务交流圈,通知");
    EXPECT_EQ(opened(), kTopicDetail);
    EXPECT_EQ(menu->circleId(), "c2001");
    // This link does carry 9 and 通知, but type 3 sets only the circle. The 5 from the first jump
    // must be cleared too, or the topic page would run with a category of another circle.
    EXPECT_EQ(menu->categoryId(), std::nullopt);
    EXPECT_EQ(menu->categoryName(), std::nullopt);
    // Root, featured list and topic detail: the second jump pushes on top of the first page and
    // does not replace it.
    EXPECT_EQ(nav->viewControllers().size(), 3u);
}

TEST_F(RouterFixture, ThePushedPageShowsOnScreenWithItsArguments) {
    jump("kib://jump?id='community'");
    // The base page's own back button and the add button are pictures.
    EXPECT_EQ(
        driver.screen().substr(0, driver.screen().find('\n')),
        "[nav] [image:btn_back_normal] | 我加入的社区 | [image:navigationbar_btn_add_normal]");
    auto* page = dynamic_cast<KibJoinedCicleViewController*>(driver.visiblePage());
    ASSERT_NE(page, nullptr);
    // 0 stands for communities; the same page opened by id='circle' gets 1.
    EXPECT_EQ(page->contentType(), 0u);
    EXPECT_TRUE(driver.visiblePage()->hidesBottomBarWhenPushed());
}

TEST_F(RouterFixture, TypeThirteenAsksTheApplicationDelegateForTheMainShell) {
    jump("13,,,,,");
    // One entry with the value true: the shell is asked for once, animated, although every field
    // after the type is empty.
    EXPECT_EQ(shell->presented, std::vector<bool>{true});
    EXPECT_EQ(opened(), "-");
}

TEST_F(RouterFixture, TypeThirteenWithoutAShellPresenterDoesNothing) {
    // A delegate that is no KibMainTabPresenter. The application gets only a weak reference, so
    // this local variable has to keep it alive during the jump.
    auto plain = std::make_shared<platform::ApplicationDelegate>();
    platform::Application::sharedApplication().setDelegate(
        platform::WeakRef<platform::ApplicationDelegate>(plain));
    jump("13,,,,,");
    EXPECT_TRUE(shell->presented.empty());
    EXPECT_EQ(opened(), "-");
}

TEST_F(RouterFixture, AnotherAppOpensByItsSchemeElseTheLinkAddress) {
    auto& app = platform::Application::sharedApplication();
    const std::string link =
        "kib://jump?id='thirdApp'&app='exam&&login'&link='https://e.example/d'";
    app.setInstalledSchemes({"exam", "https"});
    jump(link);
    EXPECT_EQ(app.openedURLs(), Strings{"exam://"});

    app.setInstalledSchemes({"https"});
    jump(link);
    EXPECT_EQ(app.openedURLs(), (Strings{"exam://", "exam://", "https://e.example/d"}));
    EXPECT_EQ(opened(), "-");
}

TEST_F(RouterFixture, AnotherAppWithoutTheSeparatorOpensNothing) {
    jump("kib://jump?id='thirdApp'&app='exam'&link='https://e.example/d'");
    jump("kib://jump?id='thirdApp'&link='https://e.example/d'");
    // Since failed attempts would be recorded too, an empty list shows that nothing was even
    // tried; the link address does not step in when the app value is missing or has no &&.
    EXPECT_TRUE(platform::Application::sharedApplication().openedURLs().empty());
}

TEST_F(RouterFixture, AnOperationWithoutLinkOpensNothing) {
    // Three forms of nothing to follow: no operation, an operation without a link, and a link with
    // none of its fields set.
    router->handleJumpWith(nullptr);
    jumpWith(std::make_shared<ZoneOperation>());
    auto operation = std::make_shared<ZoneOperation>();
    operation->setLink(std::make_shared<ZoneLink>());
    jumpWith(operation);
    EXPECT_EQ(opened(), "-");
    EXPECT_TRUE(services().empty());
}

TEST_F(RouterFixture, ALinkMadeInCodeMayHoldEitherForm) {
    auto link = std::make_shared<ZoneLink>();
    link->setType("7");
    link->setTrainId("c2001");
    link->setTrainName("党建业务交流圈");
    auto operation = std::make_shared<ZoneOperation>();
    operation->setLink(link);
    jumpWith(operation);
    EXPECT_EQ(router->circleHomes, Strings{"c2001|党建业务交流圈||"});

    // An address wins over the fields.
    link->setLinkUrl("http://127.0.0.5/p");
    operation->setImgUrl("banner.png");
    jumpWith(operation);
    EXPECT_EQ(opened(),
              std::string(kWeb) +
                  R"( {"zoneOperation":{"imgUrl":"banner.png","linkUrl":"http://127.0.0.5/p"}})");
}

// Links inside links: each hop decodes the escapes once, so a link carries the next one escaped
// once more than itself.
std::string escaped(const std::string& link) {
    // Replaces the two characters that would break nesting: a bare quote would end the enclosing
    // value, and a bare % would be decoded one hop too early. Thus ' becomes %27, and one level
    // further out %2527. A single pass keeps the added % signs from being escaped again.
    std::string text;
    for (char c : link) {
        if (c == '%') {
            text += "%25";
        } else if (c == '\'') {
            text += "%27";
        } else {
            text += c;
        }
    }
    return text;
}
std::string innerLinkAround(const std::string& link) {
    // The result is escaped as a whole, so it can be put between quotes again by the next call.
    return escaped("kib://jump?id='inner'&link='" + link + "'");
}

TEST_F(RouterFixture, InnerLinksAreFollowedToABoundedDepth) {
    // The innermost link opens a page and is not itself an inner hop, so the loop adds exactly the
    // permitted number of hops around it.
    std::string link = escaped("kib://jump?id='circle'");
    for (int i = 0; i < ZoneRootViewController::kMaxInnerLinkDepth; ++i)
        link = innerLinkAround(link);
    jump(link);
    EXPECT_EQ(opened(), R"(KibJoinedCicleViewController {"contentType":1})");

    // Without going back to the root, the page from the first jump would still be on screen and
    // "-" could not show that the second jump opened nothing.
    nav->popToRootViewControllerAnimated(false);
    finish();
    // One wrapping more than the limit, around the very link that has just worked, so depth is the
    // only difference.
    jump(innerLinkAround(link));
    EXPECT_EQ(opened(), "-");
}

}  // namespace
}  // namespace router::test
