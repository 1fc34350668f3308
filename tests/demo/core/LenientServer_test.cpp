/*
 * Covers the server's tolerance for request targets with more than one question mark. The first
 * test feeds single request lines to escapeExtraQuestionMarks; the second sends such targets to
 * the running resource proxy over a kept-alive connection, where the rewriting must work for each
 * request and not just the first.
 */
#include "demo/core/LenientServer.h"

#include <gtest/gtest.h>

#include "demo/DemoFixture.h"
#include "demo/resource/ResourceProxySite.h"

namespace demo::test {
namespace {

// In "/a?b?&c=d?e" the first mark opens the query and stays, while the later two become %3F. A
// mark after the HTTP version lies outside the target and stays; without a version, the target
// runs to the end of the line.
TEST(LenientServerTest, EscapesOnlyTheTargetsLaterQuestionMarks) {
    struct Case {
        const char* line;
        const char* escaped;
    } cases[] = {
        {"GET /a?b?&c=d?e HTTP/1.1\r", "GET /a?b%3F&c=d%3Fe HTTP/1.1\r"},
        {"GET /a?b=c HTTP/1.1\r", "GET /a?b=c HTTP/1.1\r"},
        {"GET /a HTTP/1.1?\r", "GET /a HTTP/1.1?\r"},
        {"GET /a??", "GET /a?%3F"},
        {"garbage", "garbage"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(escapeExtraQuestionMarks(c.line), c.escaped) << c.line;
}

class LenientConnectionTest : public DemoFixture {
  protected:
    void SetUp() override { startDemo(); }
};

TEST_F(LenientConnectionTest, KeptAliveConnectionServesRequestAfterRequest) {
    auto proxy = client("resourceProxy");
    proxy.set_keep_alive(true);
    std::string image = std::string("/home/img/") + domain + "/10001/" +
                        imageTokenFor(imageTokenText("10001", "photo.png")) +
                        "?query_str?&resource_id=photo.png&resolution=100x100";
    // Requests with and without a second question mark alternate, so leftovers from one would
    // spoil the next.
    for (int i = 0; i < 3; ++i) {
        auto res = proxy.Get(image);
        ASSERT_TRUE(res) << i;
        EXPECT_EQ(res->status, 200) << i;
        auto plan = proxy.Get("/home/file/plan.pdf");
        ASSERT_TRUE(plan) << i;
        EXPECT_EQ(plan->status, 200) << i;
    }
    auto seen = server_->resourceProxy().imageRequests();
    // Six requests were sent, but only the three for images are recorded here.
    ASSERT_EQ(seen.size(), 3u);
    // The escaped mark is decoded again, so the parameter keeps its original name.
    EXPECT_EQ(seen[2].query.count("query_str?"), 1u);
    EXPECT_EQ(seen[2].query.at("resolution"), "100x100");
}

}  // namespace
}  // namespace demo::test
