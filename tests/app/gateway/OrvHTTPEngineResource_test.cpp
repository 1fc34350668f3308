/*
 * Checks how the engine builds image addresses, reads upload answers and moves files. Two table
 * tests call its static helpers without any server. The fixture tests then start the demo, begin a
 * request, let settle() finish it and compare the callbacks with what the proxy or the disk holds.
 * A canned site takes the proxy's place where a test needs to dictate the exact reply.
 */
#include <cmath>
#include <filesystem>
#include <limits>
#include "platform/foundation/ProgramTree.h"

#include "app/gateway/OrvHTTPEngine.h"
#include "app/session/cipher/NSString_JixCryptor.h"
#include "app/support/CannedSite.h"
#include "app/support/GatewayFixture.h"
#include "demo/resource/ResourceProxySite.h"
#include "demo/resource/UploadAnswer.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/HTTPClient.h"
#include "platform/ui/ProgressView.h"

namespace gateway::test {
namespace {

using Request = OrvHTTPEngine::Request;
using platform::FileManager;

// The width of the result is one of 100, 300 or 600, and the height follows in proportion: 640x480
// gives 480 * 300 / 640 = 225, and 299x1000 gives 334 after the fraction is dropped. A zero width
// yields height 0 instead of dividing by zero, and a huge ratio stops at the largest 32-bit
// integer. Negative sizes and NaN have no result.
TEST(OrvResolutionBucketTest, PicksTheBucketAndKeepsTheProportion) {
    struct Case {
        double width;
        double height;
        std::optional<std::string> resolution;
    } cases[] = {
        {299, 1000, "100x334"},
        {300, 599, "300x599"},
        {300, 600, "600x1200"},
        {1000, 200, "300x60"},
        {640, 480, "300x225"},
        {0, 50, "100x0"},
        {1e-300, 1e300, "100x2147483647"},
        {-1, 100, std::nullopt},
        {100, -1, std::nullopt},
        {std::nan(""), 100, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OrvHTTPEngine::resolutionBucket(c.width, c.height), c.resolution)
            << c.width << "x" << c.height;
    }
}

TEST(OrvUploadAnswerTest, ReadsTheFirstFileRecordOfEitherForm) {
    const nlohmann::json record = {{"id", "f1"}, {"full_name", "a\"b\\c.txt"}};
    // The second record is there to prove that only the first one is returned.
    const nlohmann::json object = {{"files", {record, {{"id", "f2"}}}}};
    struct Case {
        const char* what;
        std::string answer;
        // Nothing means the answer holds no usable record; malformed input must end this way and
        // not in an exception.
        std::optional<nlohmann::json> record;
    } cases[] = {
        {"a JSON string literal", nlohmann::json(object.dump()).dump(), record},
        {"the object itself", object.dump(), record},
        {"blanks around", "  " + nlohmann::json(object.dump()).dump() + "\n", record},
        {"no files", nlohmann::json(R"({"other":1})").dump(), std::nullopt},
        {"empty files", nlohmann::json(R"({"files":[]})").dump(), std::nullopt},
        {"files no list", R"({"files":{"id":"f1"}})", std::nullopt},
        {"literal of no JSON", nlohmann::json("not json").dump(), std::nullopt},
        {"literal of a list", nlohmann::json("[1]").dump(), std::nullopt},
        {"not JSON at all", "<html>", std::nullopt},
        {"unterminated literal", "\"{\\\"files\\\":[]}", std::nullopt},
        {"empty", "", std::nullopt},
        {"invalid UTF-8", "{\"files\":[\"\xff\"]}", std::nullopt},
        {"escaped without the outer quotes", R"({\"files\":[{\"id\":\"f1\"}]})",
         nlohmann::json{{"id", "f1"}}},
    };
    // Dumping twice, as the first case does, gives a quoted string whose content is itself JSON,
    // so the reader has to decode two layers. It must also cope with the bare object and with
    // escaped text that lacks its outer quotes.
    for (const auto& c : cases) {
        EXPECT_EQ(OrvHTTPEngine::fileRecordFromUploadAnswer(c.answer), c.record) << c.what;
    }
}

class OrvHTTPEngineResourceTest : public GatewayFixture {
  protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        startDemo();
    }
    void addSites(demo::DemoServer& server) override {
        canned_ = static_cast<CannedSite*>(
            &server.addSite(std::make_unique<CannedSite>("canned", "127.0.0.6")));
    }

    // Asks the running demo for the address, so it can be used only after startDemo().
    std::string proxy() { return demo().site("resourceProxy")->address(); }
    std::filesystem::path documents() { return platform::Sandbox::current()->documents(); }

    CannedSite* canned_ = nullptr;
};

TEST_F(OrvHTTPEngineResourceTest, ImageAddressIsSignedForTheUserAndServedByTheProxy) {
    signIn("10001");
    clock()->set(1700000000.75);
    auto url =
        engine()->imageUrlWithResourceId("photo.png", 640, 480, proxy() + "/home", std::nullopt);
    ASSERT_TRUE(url.has_value());
    // The clock is cut to whole seconds before the conversion to milliseconds, and 691200000 ms (8
    // days) are added: 1700000000000 becomes 1700691200000.
    const long long expiry = 1700000000LL * 1000 + 691200000;
    // The token encrypts user, expiry and resource joined by "@", so a change to any of them gives
    // another address.
    auto token = NSString_JixCryptor::encryptUsingBlowfishWithKey(
        "10001@" + std::to_string(expiry) + "@photo.png", kDomain, 0);
    ASSERT_TRUE(token.has_value());
    EXPECT_EQ(*url, proxy() + "/home/img/testdomain/10001/" + *token +
                        "?query_str?&resource_id=photo.png&uri_type=img&resource_type=image"
                        "&domain=testdomain&convert_type=resolution&user_id=10001"
                        "&resolution=300x225");
    // Still the same second, so the expiry and with it the whole address must stay identical.
    clock()->set(1700000000.99);
    EXPECT_EQ(
        engine()->imageUrlWithResourceId("photo.png", 640, 480, proxy() + "/home", std::nullopt),
        url);

    // Filled by the completion during settle(), so it is empty until then.
    std::string bytes;
    engine()->requestWithUrl(
        *url, std::nullopt, "GET",
        [&](const Request& done, const nlohmann::json&) { bytes = done->responseData(); }, nullptr);
    settle();
    EXPECT_EQ(bytes,
              *FileManager::readFile(platform::ProgramTree::path("/demo/data/files/photo.png")));
    // The proxy must have seen the size computed for the address, not the 640x480 that was asked
    // for.
    auto seen = demo().resourceProxy().imageRequests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].query.at("resolution"), "300x225");
    EXPECT_EQ(seen[0].query.at("user_id"), "10001");
}

TEST_F(OrvHTTPEngineResourceTest, NegativeSizeGivesNoAddressAndSaysWhy) {
    EXPECT_EQ(engine()->imageUrlWithResourceId("photo.png", -1, 100, proxy(), std::nullopt),
              std::nullopt);
    EXPECT_TRUE(logHolds("切图宽高不能小于0"));
}

TEST_F(OrvHTTPEngineResourceTest, UploadAndDownloadReportProgressAndMoveTheWholeFile) {
    signIn("10001");
    std::string data(3 << 20, '\0');
    // The pattern repeats every 251 bytes, a prime, so blocks of a power-of-two size that got
    // swapped or lost would show up in the comparison. It also contains zero bytes, which must not
    // end the data early.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 131 % 251);

    auto uploadBar = std::make_shared<platform::ProgressView>();
    std::optional<nlohmann::json> record;
    engine()->uploadFileToUrl(
        proxy() + "/home/upload", data, "plan.bin", uploadBar, std::string("document"),
        [&](const Request&, const std::optional<nlohmann::json>& r) { record = r; }, nullptr);
    settle();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(uploadBar->progress(), 1.f);
    const std::string id = record->at("file_id");
    // Looks past the answer into the proxy's store: user and domain were not passed to the upload
    // call, so the engine has to supply them.
    auto stored = demo().resourceProxy().store().get(id);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->creator, "10001");
    EXPECT_EQ(stored->domain, kDomain);
    EXPECT_EQ(stored->resourceType, "document");
    EXPECT_EQ(stored->name, "plan.bin");

    const auto path = documents() / "plan.bin";
    ASSERT_TRUE(FileManager::createDirectory(documents()));
    // Both rounds write to the same path, so the second one meets an existing file.
    for (int round = 0; round < 2; ++round) {
        auto downloadBar = std::make_shared<platform::ProgressView>();
        int completions = 0;
        engine()->downloadFileFromUrl(
            record->at("download_url"), path.string(), downloadBar,
            [&](const Request&, const nlohmann::json&) { ++completions; }, nullptr);
        settle();
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(downloadBar->progress(), 1.f);
        // A second download replaces the file: it never grows by appending.
        EXPECT_EQ(*FileManager::readFile(path), data) << round;
    }
}

TEST_F(OrvHTTPEngineResourceTest, FailedDownloadLeavesTheFileAsItWas) {
    ASSERT_TRUE(FileManager::createDirectory(documents()));
    const auto path = documents() / "kept.txt";
    // Earlier content at the target path, which a download that ends in 404 must neither truncate
    // nor replace.
    ASSERT_TRUE(FileManager::writeFile(path, "earlier"));
    OrvRequestError seen;
    engine()->downloadFileFromUrl(proxy() + "/home/file/missing", path.string(), nullptr, nullptr,
                                  [&](const Request&, const OrvRequestError& e) { seen = e; });
    settle();
    EXPECT_EQ(seen.messageCode(), 404);
    EXPECT_EQ(*FileManager::readFile(path), "earlier");
    // The listing must hold that one file alone, which also rules out a partial download left
    // beside it.
    auto names = FileManager::contentsOfDirectory(documents());
    EXPECT_EQ(*names, std::vector<std::string>{"kept.txt"});
}

TEST_F(OrvHTTPEngineResourceTest, ProgressViewThatGoesAwayIsNotKeptAlive) {
    auto bar = std::make_shared<platform::ProgressView>();
    std::weak_ptr<platform::ProgressView> watched = bar;
    ASSERT_TRUE(FileManager::createDirectory(documents()));
    int completions = 0;
    engine()->downloadFileFromUrl(
        proxy() + "/home/file/plan.pdf", (documents() / "plan.pdf").string(), bar,
        [&](const Request&, const nlohmann::json&) { ++completions; }, nullptr);
    // Drops the last strong reference before settle(), so expiry right here shows that the running
    // download holds none. The download must still complete without its bar.
    bar.reset();
    EXPECT_TRUE(watched.expired());
    settle();
    EXPECT_EQ(completions, 1);
}

TEST_F(OrvHTTPEngineResourceTest, NamesWithQuotesAndBackslashesComeBackIntact) {
    const std::string name = R"(报告 "终稿" C:\temp\a.txt)";
    auto record = nlohmann::json{{"full_name", name}, {"id", "f7"}, {"file_id", "f7"}};
    // The name holds quotes and backslashes, which get escaped again when the record is wrapped as
    // upload answer text. Decoding one layer too few or too many would alter it.
    canned_->answer("/home/upload", {demo::uploadAnswerText(nlohmann::json::array({record})),
                                     "text/plain; charset=utf-8"});
    std::optional<nlohmann::json> got;
    // The uploaded name differs from the one in the reply, so a match below can come only from the
    // decoded answer.
    engine()->uploadFileToUrl(
        canned_->address() + "/home/upload", "bytes", "a.txt", nullptr, std::nullopt,
        [&](const Request&, const std::optional<nlohmann::json>& r) { got = r; }, nullptr);
    settle();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->at("full_name"), name);
}

}  // namespace
}  // namespace gateway::test
