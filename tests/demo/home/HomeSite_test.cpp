/*
 * Uploads avatars to the home site as multipart forms and checks both the refusals and the way
 * back out. A refused form is judged by its HTTP status together with the "code" in its JSON body,
 * and must leave no picture stored. An accepted one answers with a path, which the test then
 * fetches to compare bytes and type.
 */
#include "demo/home/HomeSite.h"

#include "demo/DemoFixture.h"

namespace demo::test {
namespace {

using json = nlohmann::json;

// The eight-byte PNG signature and four bytes of filler. It is no decodable image, yet the upload
// test expects it to be accepted.
const std::string kPng = std::string("\x89PNG\r\n\x1A\n", 8) + "demo";

class HomeSiteTest : public DemoFixture {
  protected:
    void SetUp() override { startDemo(); }

    httplib::Result post(const httplib::MultipartFormDataItems& form) {
        return client("homeSite").Post("/api/blog/api_update_avatar.php", form);
    }
};

TEST_F(HomeSiteTest, FormsWithoutAPictureOrWithTooBigAOneAreRefused) {
    struct Case {
        httplib::MultipartFormDataItems form;
        int status;
        int code;
    };
    // Twelve bytes over the limit, and it still begins as a PNG, so its size is what gets it
    // refused.
    const std::string huge = kPng + std::string(HomeSite::maxAvatar, 'x');
    const Case cases[] = {
        {{{"uid", "10001", "", ""}}, 400, 1},
        {{{"uid", "10001", "", ""}, {"pic", huge, "a.png", "image/png"}}, 413, 4},
        {{{"uid", "10001", "", ""}, {"pic", "GIF89a", "a.gif", "image/gif"}}, 415, 3},
        {{{"pic", kPng, "a.png", "image/png"}}, 403, 2},
    };
    for (const auto& c : cases) {
        auto res = post(c.form);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
        EXPECT_EQ(json::parse(res->body)["code"], c.code);
    }
    EXPECT_FALSE(server_->homeSite().avatar("10001"));
}

TEST_F(HomeSiteTest, APngAvatarIsServedWithItsType) {
    auto res = post({{"uid", "10002", "", ""}, {"pic", kPng, "a.png", "image/png"}});
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    // The path comes without a leading slash, so one is added for the request.
    const std::string small = json::parse(res->body)["small"];
    auto served = client("homeSite").Get("/" + small);
    ASSERT_TRUE(served);
    EXPECT_EQ(served->body, kPng);
    EXPECT_EQ(served->get_header_value("Content-Type"), "image/png");
}

}  // namespace
}  // namespace demo::test
