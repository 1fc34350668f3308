/*
 * Exercises the resource proxy over HTTP: uploads, downloads, open pictures, token-protected
 * images and the hooks that make an upload fail or wait. The parameterised tests run once with
 * uploads kept in a folder and once in memory, and expect the same answers from both. An upload's
 * answer is decoded the way the app does it, and the id or download address found there drives the
 * request that follows. One plain test checks name cleaning and the answer text without a server.
 */
#include "demo/resource/ResourceProxySite.h"

#include "demo/resource/UploadAnswer.h"

#include <filesystem>
#include <thread>

#include "demo/DemoFixture.h"

namespace demo::test {
namespace {

// What the app does with the upload answer: drop every backslash, then one leading and one
// trailing quote, then read JSON.
nlohmann::json readUploadAnswer(std::string text) {
    // The answer is JSON wrapped in a JSON string, for example "{\"files\":[]}" with its outer
    // quotes. Without the backslashes and that outer pair, {"files":[]} is left to parse. This
    // also deletes a backslash that belongs to a file name, which is why names have to be cleaned
    // before they are sent.
    std::erase(text, '\\');
    if (text.size() > 1 && text.front() == '"') text.erase(0, 1);
    if (text.size() > 1 && text.back() == '"') text.pop_back();
    // With exceptions turned off, bad text gives a discarded value instead of throwing here.
    return nlohmann::json::parse(text, nullptr, false);
}

httplib::MultipartFormDataItems uploadForm(const std::string& name, const std::string& bytes,
                                           const std::string& formDomain = domain) {
    // The file part is the one with a file name and a content type; the other parts are plain form
    // fields.
    return {{"app_id", "60001", "", ""},
            {"domain", formDomain, "", ""},
            {"creator", "10001", "", ""},
            {"resource_type", "document", "", ""},
            {"myfile", bytes, name, "application/octet-stream"}};
}

// The parameter goes to startDemo: true keeps uploads in memory, false in a folder.
class ResourceProxyTest : public DemoFixture, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override { startDemo(GetParam()); }

    // Path and query of an address on the proxy.
    std::string pathOf(const std::string& url) {
        std::string origin = server_->resourceProxy().address();
        // ASSERT_EQ returns without a value, so it cannot be used in a function that returns a
        // string. After a mismatch the code goes on to the substr below.
        EXPECT_EQ(url.rfind(origin, 0), 0u) << url;
        return url.substr(origin.size());
    }
    nlohmann::json upload(const std::string& name, const std::string& bytes) {
        auto res = client("resourceProxy").Post("/home/upload", uploadForm(name, bytes));
        EXPECT_TRUE(res && res->status == 200);
        // The expectation above does not stop the function, so a missing response must be caught
        // before its body is read. The caller gets a JSON null, whose "files" is not an array.
        if (!res) return nullptr;
        // The outer quote and the escaped quotes inside show that the body is still wrapped as a
        // string, the form readUploadAnswer takes apart.
        EXPECT_EQ(res->body.front(), '"');
        EXPECT_NE(res->body.find("\\\""), std::string::npos);
        return readUploadAnswer(res->body);
    }
};

TEST_P(ResourceProxyTest, UploadThenDownloadGivesTheSameBytes) {
    static const char raw[] = "%PDF-1.4\0\x01\xff binary";
    // The length is passed because the data holds a zero byte: built from the pointer alone, the
    // string would end after "%PDF-1.4". Subtracting 1 leaves out the literal's own terminator,
    // giving 18 bytes.
    std::string bytes(raw, sizeof raw - 1);
    auto answer = upload("课程 plan.v2.pdf", bytes);
    ASSERT_TRUE(answer["files"].is_array());
    const auto& file = answer["files"][0];
    EXPECT_EQ(file["full_name"], "课程 plan.v2.pdf");
    // The name is split at its last dot, so "v2" stays in the base name and only "pdf" is the
    // suffix.
    EXPECT_EQ(file["basename"], "课程 plan.v2");
    EXPECT_EQ(file["suffix"], "pdf");
    EXPECT_EQ(file["id"], file["file_id"]);
    EXPECT_EQ(file["length"], bytes.size());
    EXPECT_TRUE(file["crc"].is_number());

    auto res = client("resourceProxy").Get(pathOf(file["download_url"]));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, bytes);
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/pdf");

    if (!GetParam()) {
        // Uploads outlive the server when they are kept in a folder.
        auto id = file["id"].get<std::string>();
        // The stored file is named by its id, not by the name the client sent.
        EXPECT_TRUE(std::filesystem::exists(storeDir_ / id));
    }
}

TEST_P(ResourceProxyTest, HostileNamesAreCleanedAndNeverBecomePaths) {
    // Only the part after the last slash is kept, and a backslash or a control character in it
    // becomes an underscore. When that leaves nothing, as with "dir/", or just "..", the name
    // becomes "file".
    struct Case {
        const char* sent;
        const char* answered;
    } cases[] = {
        {"../../evil.txt", "evil.txt"},
        {"a\\b\tc.txt", "a_b_c.txt"},
        {"..", "file"},
        {"dir/", "file"},
    };
    for (const auto& c : cases) {
        auto answer = upload(c.sent, "x");
        EXPECT_EQ(answer["files"][0]["full_name"], c.answered) << c.sent;
    }
    EXPECT_FALSE(std::filesystem::exists(storeDir_.parent_path() / "evil.txt"));
}

TEST(UploadAnswerTest, NamesThatCouldNotSurviveTheAnswerAreCleaned) {
    StoredFile file{"0123456789abcdef0123456789abcdef",
                    cleanFileName("say \"hi\"\\\x7f.txt"),
                    "",
                    "",
                    "",
                    "abc"};
    // Both quotes, the backslash and the 0x7f byte each turn into one underscore. Left in place, a
    // quote would end the JSON string early once the reader had dropped its backslash.
    EXPECT_EQ(file.name, "say _hi___.txt");
    // Read back as the app reads it: the record arrives whole.
    auto answer = readUploadAnswer(uploadAnswerText(
        nlohmann::json::array({uploadRecord(file, "http://127.0.0.3:1/home/file/" + file.id)})));
    EXPECT_EQ(answer["files"][0]["full_name"], "say _hi___.txt");
    EXPECT_EQ(answer["files"][0]["basename"], "say _hi___");
    EXPECT_EQ(answer["files"][0]["length"], 3);
    EXPECT_EQ(cleanFileName(".profile"), ".profile");
    // A dot at the start does not begin a suffix, so ".profile" has none.
    EXPECT_EQ(uploadRecord({"i", ".profile", "", "", "", ""}, "")["suffix"], "");
}

TEST_P(ResourceProxyTest, RefusesFormsWithoutTheFileOrForAnotherDomain) {
    auto proxy = client("resourceProxy");
    auto noFile =
        proxy.Post("/home/upload", httplib::MultipartFormDataItems{{"app_id", "60001", "", ""}});
    ASSERT_TRUE(noFile);
    // This form has no domain field either, and the answer is still 400, not the 403 given for a
    // wrong domain.
    EXPECT_EQ(noFile->status, 400);
    auto otherDomain = proxy.Post("/home/upload", uploadForm("a.txt", "a", "elsewhere"));
    ASSERT_TRUE(otherDomain);
    EXPECT_EQ(otherDomain->status, 403);
}

TEST_P(ResourceProxyTest, ServesDemoFilesAndRefusesUnknownOnes) {
    auto proxy = client("resourceProxy");
    auto plan = proxy.Get("/home/file/plan.pdf");
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->status, 200);
    EXPECT_EQ(plan->body.rfind("%PDF-", 0), 0u);
    EXPECT_EQ(plan->get_header_value("Content-Type"), "application/pdf");
    // The third path decodes to "../users.json", and the last is 32 hex digits that this test
    // never received as an upload id.
    for (const char* path :
         {"/home/file/missing.pdf", "/home/file/..", "/home/file/%2e%2e%2fusers.json",
          "/home/file/0123456789abcdef0123456789abcdef"}) {
        auto res = proxy.Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 404) << path;
    }
}

TEST_P(ResourceProxyTest, OpenPicturesServeDemoFilesAtAnyResolution) {
    auto proxy = client("resourceProxy");
    auto cover = proxy.Get("/player/img/open/photo.png/resolution/300x200");
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->status, 200);
    EXPECT_EQ(cover->get_header_value("Content-Type"), "image/png");
    // Anything else named gets the stand-in picture: never another file, never one outside.
    for (const char* path : {"/player/img/open/missing.png/resolution/300x200",
                             "/player/img/open/plan.pdf/resolution/300x200",
                             "/player/img/open/%2E%2E/resolution/300x200"}) {
        auto res = proxy.Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 200) << path;
        // Comparing with the cover shows that the fallback picture has the same bytes as
        // photo.png.
        EXPECT_EQ(res->body, cover->body) << path;
    }
    // Here the answer is 404 instead of a picture: the first name contains a slash once decoded,
    // and "big" is not a width and height.
    for (const char* path : {"/player/img/open/..%2Fusers.json/resolution/300x200",
                             "/player/img/open/photo.png/resolution/big"}) {
        auto res = proxy.Get(path);
        ASSERT_TRUE(res) << path;
        EXPECT_EQ(res->status, 404) << path;
    }
}

TEST_P(ResourceProxyTest, ImageAddressesServeTheResourceAndAreRecorded) {
    auto photo = upload("photo.png", "\x89PNG fake");
    std::string id = photo["files"][0]["id"];
    auto proxy = client("resourceProxy");
    const std::string token = imageTokenFor(imageTokenText("10001", id));
    // Only the first question mark opens the query, so "query_str?" is a parameter of its own and
    // the real ones follow the ampersand.
    std::string query = "?query_str?&resource_id=" + id +
                        "&uri_type=img&resource_type=image&domain=" + domain +
                        "&convert_type=resolution&user_id=10001&resolution=300x225";
    auto res = proxy.Get(std::string("/home/img/") + domain + "/10001/" + token + query);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // The bytes come back unchanged although the query asks for 300x225, so the proxy does not
    // scale them.
    EXPECT_EQ(res->body, "\x89PNG fake");
    EXPECT_EQ(res->get_header_value("Content-Type"), "image/png");

    auto demoImage = proxy.Get(std::string("/home/img/") + domain + "/10001/" +
                               imageTokenFor(imageTokenText("10001", "photo.png")) +
                               "?query_str?&resource_id=photo.png");
    ASSERT_TRUE(demoImage);
    // This query leaves out user_id and domain, so neither is required; a user_id that is present
    // has to match the token.
    EXPECT_EQ(demoImage->status, 200);
    auto wrongDomain = proxy.Get("/home/img/other/10001/" + token + query);
    ASSERT_TRUE(wrongDomain);
    EXPECT_EQ(wrongDomain->status, 404);

    auto seen = server_->resourceProxy().imageRequests();
    // The request with the wrong domain is recorded as well, as the last entry.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].userId, "10001");
    EXPECT_EQ(seen[0].token, token);
    EXPECT_EQ(seen[0].query.at("resolution"), "300x225");
    EXPECT_EQ(seen[0].query.at("resource_id"), id);
    EXPECT_EQ(seen[2].httpStatus, 404);
}

// The test hooks: one named upload refused once, and uploads held by name until let go, each
// answered in the order the test lets them go.
TEST_P(ResourceProxyTest, ChosenUploadsFailOnceOrWaitUntilLetGo) {
    auto& proxy = server_->resourceProxy();
    proxy.failNextUploadOf("b.jpg");
    auto failed = client("resourceProxy").Post("/home/upload", uploadForm("b.jpg", "x"));
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 500);
    EXPECT_TRUE(upload("b.jpg", "x")["files"].is_array());

    proxy.uploadGate().hold("a.jpg", nlohmann::json::array());
    std::string answered;
    // Post blocks until the answer arrives, so the held upload needs its own thread. The hold is
    // set before the thread starts, otherwise the upload could be answered at once.
    std::thread held([&] {
        auto res = client("resourceProxy").Post("/home/upload", uploadForm("a.jpg", "a"));
        answered = res ? std::to_string(res->status) : "none";
    });
    while (proxy.uploadGate().waiting() == 0) std::this_thread::yield();
    // A different name passes while a.jpg waits, so the hold does not block the whole server.
    // These checks must not leave the test early, because destroying a thread that has not been
    // joined ends the process.
    EXPECT_TRUE(upload("c.jpg", "c")["files"].is_array());
    EXPECT_TRUE(answered.empty());
    proxy.uploadGate().release("a.jpg");
    // Joining makes the thread's write to the string visible before it is read below.
    held.join();
    EXPECT_EQ(answered, "200");
}

INSTANTIATE_TEST_SUITE_P(Store, ResourceProxyTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "InMemory" : "InFolder"; });

}  // namespace
}  // namespace demo::test
