/*
 * Asks the update site what it offers a device and follows the answer. The reply is JSON whose url
 * leads to a manifest on the same site, and both must name the same version. The second test
 * changes the offer through server commands while the demo runs, then asks again to see the change
 * and its reset.
 */
#include "demo/update/UpdateSite.h"

#include "demo/DemoFixture.h"

namespace demo::test {
namespace {

class UpdateTest : public DemoFixture {
  protected:
    void SetUp() override { startDemo(); }
};

TEST_F(UpdateTest, AnswersTheOfferPerDeviceKindWithItsManifest) {
    auto update = client("update");
    for (const char* kind : {"iphone", "ipad"}) {
        auto res = update.Get(std::string("/Check/60001/") + kind);
        ASSERT_TRUE(res) << kind;
        ASSERT_EQ(res->status, 200) << kind;
        auto offer = parsed(res);
        for (const char* key :
             {"active", "appID", "code", "description", "type", "url", "enforce"}) {
            EXPECT_TRUE(offer.contains(key)) << kind << " " << key;
        }
        EXPECT_EQ(offer["code"], "2.1.0");
        std::string url = offer["url"];
        // The offered url is absolute, so its origin is checked first and then cut off to give the
        // client a path.
        std::string origin = server_->update().address();
        ASSERT_EQ(url.rfind(origin, 0), 0u);
        auto manifest = update.Get(url.substr(origin.size()));
        ASSERT_TRUE(manifest);
        EXPECT_EQ(manifest->status, 200);
        EXPECT_NE(manifest->body.find("<string>2.1.0</string>"), std::string::npos);
        EXPECT_NE(manifest->body.find("software-package"), std::string::npos);
    }
    // An unknown device kind, an unknown application and a missing kind are all answered with 404,
    // not with an empty offer.
    for (const char* path : {"/Check/60001/android", "/Check/99999/iphone", "/Check/60001"}) {
        auto res = update.Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 404) << path;
    }
}

TEST_F(UpdateTest, ControlChangesTheOfferedVersionAndEnforcement) {
    EXPECT_TRUE(server_->command("update version 9.9").ok);
    EXPECT_TRUE(server_->command("update enforce on").ok);
    auto offer = parsed(client("update").Get("/Check/60001/iphone"));
    EXPECT_EQ(offer["code"], "9.9");
    EXPECT_EQ(offer["enforce"], 1);
    EXPECT_TRUE(server_->command("update reset").ok);
    offer = parsed(client("update").Get("/Check/60001/iphone"));
    EXPECT_EQ(offer["code"], "2.1.0");
    EXPECT_EQ(offer["enforce"], 0);
    // A word that is neither on nor off is refused.
    EXPECT_FALSE(server_->command("update enforce maybe").ok);
}

}  // namespace
}  // namespace demo::test
