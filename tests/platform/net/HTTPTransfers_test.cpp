/*
 * Checks file downloads, multipart uploads and resending after a lost network, against real
 * loopback servers. Download tests work in a folder of their own, where a listing shows leftovers
 * as well as the result. The resend tests set the shared Reachability status by hand and settle
 * the loop to let the client react; a counter in the server's handler shows whether a request
 * really arrived.
 */
#include <filesystem>
#include <fstream>
#include <set>

#include "NetTestFixture.h"
#include "platform/net/Reachability.h"

namespace platform::net::testing {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Lets a test check the whole folder and not just the target, so a partial file left under another
// name is noticed.
std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class DownloadTest : public NetTest {
  protected:
    void SetUp() override {
        NetTest::SetUp();
        // Process id and test name keep runs apart. A parameterised test's name contains a slash,
        // as in LeavesNoFileAndKeepsAnOldOne/status, so the path gets one more level and needs
        // create_directories().
        dir = fs::temp_directory_path() /
              ("kib-net-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        content.resize(300000);
        // Binary content in which every byte value occurs, zero included: 7 is odd, so i * 7
        // modulo 256 runs through all 256 values before repeating. At i = 37 the product 259 is
        // stored as 3.
        for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
        server.server().Get("/file", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(content, "application/octet-stream");
        });
        server.server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such file", "text/plain");
        });
        server.server().Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            // Promises more than it sends, then closes.
            res.set_content_provider(100000, "application/octet-stream",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         // httplib asks again until the announced length is
                                         // reached. The first call, at offset 0, sends 1000 bytes;
                                         // the next comes with offset 1000 and returns false,
                                         // which ends the connection 99000 bytes short.
                                         if (offset > 0) return false;
                                         std::string part(1000, 'c');
                                         sink.write(part.data(), part.size());
                                         return true;
                                     });
        });
        ASSERT_TRUE(server.start());
    }

    void TearDown() override {
        NetTest::TearDown();
        fs::remove_all(dir);
    }

    fs::path dir;
    std::string content;
};

TEST_F(DownloadTest, ReplacesAnExistingFileAndReportsProgress) {
    fs::path target = dir / "doc.pdf";
    writeAll(target, "old bytes that must not stay in front");
    std::vector<double> fractions;
    auto op = client->operation(server.url("/file"));
    op->setDownloadPath(target.string());
    op->onDownloadProgressChanged([&](double f) { fractions.push_back(f); });
    auto outcome = run(op);

    EXPECT_EQ(outcome.completions, 1);
    // Compared inside EXPECT_TRUE, as EXPECT_EQ would print both 300000-byte strings on a failure.
    EXPECT_TRUE(readAll(target) == content);
    EXPECT_TRUE(outcome.body.empty());
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{"doc.pdf"}));
    ASSERT_FALSE(fractions.empty());
    // Equal neighbours pass, so a fraction may be reported twice, but progress must not go back.
    EXPECT_TRUE(std::is_sorted(fractions.begin(), fractions.end()));
    EXPECT_GE(fractions.front(), 0.0);
    EXPECT_EQ(fractions.back(), 1.0);
}

TEST_F(DownloadTest, ARepeatedDownloadGivesTheSameFileNotTwice) {
    fs::path target = dir / "doc.pdf";
    for (int i = 0; i < 2; ++i) {
        auto op = client->operation(server.url("/file"));
        op->setDownloadPath(target.string());
        EXPECT_EQ(run(op).completions, 1);
    }
    // The second run finds the first one's file in place; appending to it would give 600000 bytes
    // instead of 300000.
    EXPECT_TRUE(readAll(target) == content);
}

struct FailedDownloadCase {
    const char* name;
    const char* path;
    long code;
};

class FailedDownloadTest : public DownloadTest,
                           public ::testing::WithParamInterface<FailedDownloadCase> {};

// Runs the failure first without and then with an older file at the target. Neither the text of
// the 404 reply nor the first 1000 bytes of the cut transfer may end up there, so the folder stays
// empty or the old content unchanged.
TEST_P(FailedDownloadTest, LeavesNoFileAndKeepsAnOldOne) {
    const auto& c = GetParam();
    for (bool existing : {false, true}) {
        fs::path target = dir / "doc.pdf";
        fs::remove(target);
        if (existing) writeAll(target, "previous");
        auto op = client->operation(server.url(c.path));
        op->setDownloadPath(target.string());
        auto outcome = run(op);

        ASSERT_EQ(outcome.errors, 1);
        EXPECT_EQ(outcome.error->code, c.code);
        if (existing) {
            EXPECT_EQ(readAll(target), "previous");
            EXPECT_EQ(namesIn(dir), (std::set<std::string>{"doc.pdf"}));
        } else {
            EXPECT_TRUE(namesIn(dir).empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedDownloadTest,
    ::testing::Values(FailedDownloadCase{"status", "/missing", 404},
                      FailedDownloadCase{"cutShort", "/cut", HTTPErrorCode::NetworkConnectionLost}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DownloadTest, ADownloadIntoAMissingFolderFails) {
    auto op = client->operation(server.url("/file"));
    // Nothing creates the absent folder, and the client is expected to report that rather than
    // make it.
    op->setDownloadPath((dir / "absent" / "doc.pdf").string());
    auto outcome = run(op);
    ASSERT_EQ(outcome.errors, 1);
    EXPECT_EQ(outcome.error->code, HTTPErrorCode::CannotCreateFile);
}

TEST_F(DownloadTest, CancelInTheProgressHandlerRemovesThePartialFile) {
    fs::path target = dir / "doc.pdf";
    writeAll(target, "previous");
    Outcome outcome;
    auto op = client->operation(server.url("/file"));
    op->setDownloadPath(target.string());
    watch(op, outcome);
    // A weak pointer, because the operation stores this handler: a captured shared pointer would
    // form a cycle that keeps the operation alive as long as the handler is set.
    std::weak_ptr<HTTPOperation> weak = op;
    op->onDownloadProgressChanged([weak](double) {
        if (auto o = weak.lock()) o->cancel();
    });
    client->enqueue(op);
    settle();

    EXPECT_EQ(outcome.completions + outcome.errors, 0);
    EXPECT_EQ(readAll(target), "previous");
    EXPECT_EQ(namesIn(dir), (std::set<std::string>{"doc.pdf"}));
}

TEST_F(NetTest, MultipartFieldsAndPartsArriveAsSent) {
    struct Item {
        std::string name, filename, contentType, content;
    };
    std::vector<Item> items;
    server.server().Post("/upload", [&](const httplib::Request&, httplib::Response& res,
                                        const httplib::ContentReader& reader) {
        // httplib calls the first function at the start of a part and the second for its data,
        // possibly in several pieces, so content is appended to the newest item.
        reader(
            [&](const httplib::MultipartFormData& f) {
                items.push_back({f.name, f.filename, f.content_type, ""});
                return true;
            },
            [&](const char* data, size_t n) {
                items.back().content.append(data, n);
                return true;
            });
        res.set_content(R"("{\"files\":[]}")", "text/plain");
    });
    ASSERT_TRUE(server.start());
    // The length is explicit because the first byte is zero, which would otherwise end the string
    // at once: 3 escaped bytes plus the 7 characters of " binary" make 10.
    std::string bytes("\x00\x01\xff binary", 10);
    auto op = client->operation(
        server.url("/upload"),
        {{"app_id", "60001"}, {"domain", "demo"}, {"creator", nullptr}, {"resource_type", "image"}},
        "POST");
    // With a data part added, the request goes out as a multipart form: the four parameters come
    // first as fields, in their given order and the null one empty, then this part.
    op->addData(bytes, "myfile", "application/octet-stream", "photo.jpg");
    std::vector<double> fractions;
    op->onUploadProgressChanged([&](double f) { fractions.push_back(f); });
    auto outcome = run(op);

    EXPECT_EQ(outcome.completions, 1);
    ASSERT_EQ(items.size(), 5u);
    std::vector<std::pair<std::string, std::string>> fields;
    for (std::size_t i = 0; i < 4; ++i) fields.emplace_back(items[i].name, items[i].content);
    EXPECT_EQ(
        fields,
        (std::vector<std::pair<std::string, std::string>>{
            {"app_id", "60001"}, {"domain", "demo"}, {"creator", ""}, {"resource_type", "image"}}));
    EXPECT_EQ(items[4].name, "myfile");
    EXPECT_EQ(items[4].filename, "photo.jpg");
    EXPECT_EQ(items[4].contentType, "application/octet-stream");
    EXPECT_EQ(items[4].content, bytes);
    ASSERT_FALSE(fractions.empty());
    EXPECT_EQ(fractions.back(), 1.0);
}

// Counts the requests that reach /up. The server is not started in SetUp(), because one test has
// to start it later on a chosen port; hits is atomic because the server's threads write it.
class KeepAndResendTest : public NetTest {
  protected:
    void SetUp() override {
        NetTest::SetUp();
        server.server().Post("/up", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_content("stored", "text/plain");
        });
    }
    std::atomic<int> hits{0};
};

TEST_F(KeepAndResendTest, WithoutNetworkAnUnflaggedOperationFailsAtOnce) {
    ASSERT_TRUE(server.start());
    // The server is running, so the failure must come from the reported status; zero hits shows
    // that no request was sent.
    Reachability::shared()->setStatus(NetworkStatus::NotReachable);
    auto outcome = run(client->operation(server.url("/up"), {}, "POST"));
    ASSERT_EQ(outcome.errors, 1);
    EXPECT_EQ(outcome.error->code, HTTPErrorCode::NotConnectedToInternet);
    EXPECT_EQ(hits, 0);
}

TEST_F(KeepAndResendTest, AFlaggedOperationWaitsForTheNetwork) {
    ASSERT_TRUE(server.start());
    Reachability::shared()->setStatus(NetworkStatus::NotReachable);
    auto op = client->operation(server.url("/up"), {{"a", "1"}}, "POST");
    op->setKeepAndResend(true);
    auto outcome = run(op);
    EXPECT_EQ(outcome.completions + outcome.errors, 0);
    EXPECT_EQ(client->keptCount(), 1u);
    EXPECT_EQ(hits, 0);

    // The status change alone must send the kept operation; the test does not enqueue it again.
    Reachability::shared()->setStatus(NetworkStatus::ReachableViaWWAN);
    settle();
    EXPECT_EQ(outcome.completions, 1);
    EXPECT_EQ(outcome.body, "stored");
    EXPECT_EQ(client->keptCount(), 0u);
}

TEST_F(KeepAndResendTest, AFlaggedOperationThatCannotConnectIsSentAgainLater) {
    RefusingPort port;
    auto op =
        client->operation("http://127.0.0.1:" + std::to_string(port.port()) + "/up", {}, "POST");
    op->setKeepAndResend(true);
    auto outcome = run(op);
    EXPECT_EQ(outcome.completions + outcome.errors, 0);
    EXPECT_EQ(client->keptCount(), 1u);

    // release() closes the socket but port() keeps its number, so the server can start at the
    // address the operation already has.
    port.release();
    ASSERT_TRUE(server.start(port.port()));
    // Going down and then up makes the network's return a real change, whatever the status was
    // before.
    Reachability::shared()->setStatus(NetworkStatus::NotReachable);
    Reachability::shared()->setStatus(NetworkStatus::ReachableViaWiFi);
    settle();
    EXPECT_EQ(outcome.completions, 1);
    EXPECT_EQ(hits, 1);
}

TEST_F(KeepAndResendTest, AKeptOperationCancelledStaysSilent) {
    ASSERT_TRUE(server.start());
    Reachability::shared()->setStatus(NetworkStatus::NotReachable);
    auto op = client->operation(server.url("/up"), {}, "POST");
    op->setKeepAndResend(true);
    auto outcome = run(op);
    op->cancel();
    // Checked before the loop runs again: cancel() must drop the kept operation at once, so that
    // the network's return finds nothing to send.
    EXPECT_EQ(client->keptCount(), 0u);
    Reachability::shared()->setStatus(NetworkStatus::ReachableViaWiFi);
    settle();
    EXPECT_EQ(outcome.completions + outcome.errors, 0);
    EXPECT_EQ(hits, 0);
}

}  // namespace
}  // namespace platform::net::testing
