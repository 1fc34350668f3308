/*
 * Tests the avatar upload end to end: a file is written to the sandbox, sent through the shared
 * engine, then looked up in the demo home site's store and fetched over HTTP. The fixture starts
 * the demo and signs a user in, and upload() folds the engine's two callbacks into one Outcome for
 * the tests to check. The signed-in user is shared state, so a test that needs another one sets it
 * before it uploads.
 */
#include <httplib.h>

#include <filesystem>
#include <fstream>

#include "app/session/UserDefault.h"
#include "app/support/GatewayFixture.h"
#include "demo/home/HomeSite.h"

namespace gateway::test {
namespace {

using json = nlohmann::json;

// The start of a JPEG file, as the avatar page writes one.
const std::string kJpeg = std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11) + "demo-avatar";

class AvatarUploadTest : public GatewayFixture {
  protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        startDemo();
        // This id comes back in the paths the tests expect, such as "avatar/10001/middle_1.jpg".
        UserDefault::sharedUser()->setUserId(std::string("10001"));
    }

    std::string writeFile(const std::string& name, const std::string& bytes) {
        auto folder = platform::Sandbox::current()->temporary();
        std::filesystem::create_directories(folder);
        auto path = (folder / name).string();
        // The unnamed stream is destroyed at the end of this statement, so the bytes are flushed
        // and the file closed before its path is handed to the engine.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    struct Outcome {
        int completions = 0;
        std::optional<json> reply;
        std::optional<OrvRequestError> error;
        bool requestMade = false;
    };
    Outcome upload(const std::string& path) {
        Outcome outcome;
        auto request = KibHTTPEngine::sharedEngine()->updateUserIconWithPath(
            path,
            [&](const json& reply) {
                ++outcome.completions;
                outcome.reply = reply;
            },
            [&](const OrvRequestError& why) { outcome.error = why; });
        outcome.requestMade = request != nullptr;
        // Both callbacks hold a reference to the local outcome, so the waiting has to happen here,
        // before the function returns.
        settle();
        return outcome;
    }

    // The picture the home site serves at a path relative to its address.
    httplib::Result fetch(const std::string& path) {
        httplib::Client client(demo().homeSite().address());
        return client.Get("/" + path);
    }
};

TEST_F(AvatarUploadTest, ThePictureReachesTheHomeSiteAndTheReplyNamesItsNewPath) {
    const auto outcome = upload(writeFile("avatar.jpg", kJpeg));
    ASSERT_EQ(outcome.completions, 1);
    EXPECT_FALSE(outcome.error);
    ASSERT_TRUE(outcome.reply && outcome.reply->is_object()) << outcome.reply.value_or("none");
    EXPECT_EQ((*outcome.reply)["code"], 0);
    const std::string middle = (*outcome.reply)["middle"];
    EXPECT_EQ(middle, "avatar/10001/middle_1.jpg");
    auto kept = demo().homeSite().avatar("10001");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->bytes, kJpeg);
    EXPECT_EQ(kept->contentType, "image/jpeg");
    auto served = fetch(middle);
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, 200);
    EXPECT_EQ(served->body, kJpeg);
    // A second upload gets a new path, so that no cache keeps showing the old picture.
    EXPECT_EQ((*upload(writeFile("again.jpg", kJpeg)).reply)["middle"],
              "avatar/10001/middle_2.jpg");
}

TEST_F(AvatarUploadTest, RefusalsOfTheSiteReachTheErrorCallbackAndNothingIsKept) {
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::string> userId;
        int status;
    };
    // The first row pairs a valid user with bytes that are no picture; the other three pair a
    // valid picture with a missing, malformed or unknown user. So each status has one possible
    // cause.
    const Case cases[] = {
        {"notes.txt", "这不是图片", std::string("10001"), 415},
        {"avatar.jpg", kJpeg, std::nullopt, 403},
        {"avatar.jpg", kJpeg, std::string("../10001"), 403},
        {"avatar.jpg", kJpeg, std::string("99999"), 403},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + std::string(" for ") + c.userId.value_or("nobody"));
        UserDefault::sharedUser()->setUserId(c.userId);
        const auto outcome = upload(writeFile(c.name, c.bytes));
        EXPECT_EQ(outcome.completions, 0);
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->messageCode(), c.status);
    }
    // Checked once after all the cases: "../10001" in particular must not end up stored under the
    // real user's id.
    EXPECT_FALSE(demo().homeSite().avatar("10001"));
}

TEST_F(AvatarUploadTest, AFileThatCannotBeReadFailsAtOnceAndSendsNothing) {
    // writeFile() creates the temporary folder but not "missing" below it, so this path can't be
    // opened.
    const auto outcome =
        upload((platform::Sandbox::current()->temporary() / "missing" / "avatar.jpg").string());
    EXPECT_FALSE(outcome.requestMade);
    EXPECT_EQ(outcome.completions, 0);
    ASSERT_TRUE(outcome.error);
    EXPECT_NE(outcome.error->messageCode(), 0);
    EXPECT_FALSE(outcome.error->message().value_or("").empty());
    EXPECT_FALSE(demo().homeSite().avatar("10001"));
}

TEST_F(AvatarUploadTest, WithoutCallbacksTheUploadStillGoesAndTheReplyIsDropped) {
    KibHTTPEngine::sharedEngine()->updateUserIconWithPath(writeFile("avatar.jpg", kJpeg), nullptr,
                                                          nullptr);
    settle();
    EXPECT_TRUE(demo().homeSite().avatar("10001"));
}

TEST_F(AvatarUploadTest, ADemoUserWithoutUploadShowsTheDemoPictureAndOthersNothing) {
    // Version 0 is the path before any upload; the first upload of a user is numbered 1.
    auto demoUser = fetch("avatar/10002/middle_0.jpg");
    ASSERT_TRUE(demoUser);
    EXPECT_EQ(demoUser->status, 200);
    EXPECT_EQ(demoUser->get_header_value("Content-Type"), "image/png");
    auto stranger = fetch("avatar/99999/middle_0.jpg");
    ASSERT_TRUE(stranger);
    EXPECT_EQ(stranger->status, 404);
}

}  // namespace
}  // namespace gateway::test
