/*
 * Requests pages from the personal centre, community and portal sites of a demo server and
 * compares the status, headers and parsed HTML with what the app expects. The fixture starts the
 * server before each test, so no state passes from one test to the next. Responses are asserted to
 * exist before they are dereferenced, since a failed connection yields an empty result.
 */
#include "demo/DemoFixture.h"
#include "platform/web/HTMLDocument.h"
#include "platform/web/HTMLElement.h"

namespace demo::test {
namespace {

class PersonalCentreSiteTest : public DemoFixture {
  protected:
    void SetUp() override { startDemo(true); }
};

TEST_F(PersonalCentreSiteTest, TheRegistrationPageEndsWithTheMainShellLink) {
    auto res = client("personalCentre").Get("/id/extensions/");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    auto page = platform::HTMLDocument::parse(res->body);
    auto links = page->elementsByTagName("a");
    ASSERT_FALSE(links.empty());
    EXPECT_EQ(links.back()->textContent(), "完成注册");
    EXPECT_EQ(links.back()->attribute("href"), "kib://jump?id='inner'&link='13,,,,,'");
    EXPECT_NE(res->body.find("澄川研修院"), std::string::npos);

    // The community's registration page is the same page.
    auto community = secureClient("community").Get("/kib/app/register.html");
    ASSERT_TRUE(community);
    auto communityPage = platform::HTMLDocument::parse(community->body);
    auto other = communityPage->elementsByTagName("a");
    ASSERT_FALSE(other.empty());
    EXPECT_EQ(other.back()->attribute("href"), links.back()->attribute("href"));
}

TEST_F(PersonalCentreSiteTest, ADemoUsersAvatarIsAPictureAndAnyoneElseIsNotFound) {
    auto res = client("personalCentre").Get("/id/openaccount/sendphoto?uid=10002");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->get_header_value("Content-Type"), "image/png");
    // A PNG starts with the byte 0x89 followed by the letters PNG, so the comparison skips index
    // 0.
    EXPECT_EQ(res->body.substr(1, 3), "PNG");
    // The second uid decodes to "../10002": ending in a known id must not be enough to find the
    // picture.
    for (const char* uid : {"99999", "..%2F10002", ""}) {
        SCOPED_TRACE(uid);
        auto missing =
            client("personalCentre").Get(std::string("/id/openaccount/sendphoto?uid=") + uid);
        ASSERT_TRUE(missing);
        EXPECT_EQ(missing->status, 404);
    }
}

TEST_F(PersonalCentreSiteTest, ThePortalHomeIsPlainHttp) {
    auto res = client("portal").Get("/");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_NE(res->body.find("澄川研修院"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(server_->site("portal")->address().rfind("http://", 0), 0u);
}

}  // namespace
}  // namespace demo::test
