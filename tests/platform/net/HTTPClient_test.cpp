/*
 * Sends real requests from an HTTPClient to an in-process server and checks what reaches the
 * server and what the operation's handlers receive. Routes are registered before the server
 * starts; a test then drives an operation with run(), or with enqueue() and settle() when it must
 * act in between. Server handlers run on other threads, so Seen records under a mutex, and Gate
 * holds a request open until the test has acted.
 */
#include <condition_variable>
#include <future>
#include <mutex>
#include <set>

#include "NetTestFixture.h"

namespace platform::net::testing {
namespace {

// What the server saw of the last request.
struct Seen {
    std::mutex mutex;
    std::string method, target, query, body, contentType;
    std::multimap<std::string, std::string> params;

    // Overwrites the previous request. query is cut from the raw target after the first '?' and is
    // still percent-encoded, while params holds httplib's decoded pairs: /echo?x=1&y=2 gives the
    // query "x=1&y=2". Without a '?' it is empty.
    void record(const httplib::Request& req) {
        std::lock_guard lock(mutex);
        method = req.method;
        target = req.target;
        auto q = req.target.find('?');
        query = q == std::string::npos ? "" : req.target.substr(q + 1);
        body = req.body;
        contentType = req.get_header_value("Content-Type");
        params.clear();
        for (const auto& [k, v] : req.params) params.emplace(k, v);
    }
};

class HTTPClientTest : public NetTest {
  protected:
    void SetUp() override {
        NetTest::SetUp();
        auto echo = [this](const httplib::Request& req, httplib::Response& res) {
            seen.record(req);
            res.set_content("ok", "text/plain");
        };
        server.server().Get("/echo", echo);
        server.server().Post("/echo", echo);
        server.server().Get("/peer", [this](const httplib::Request& req, httplib::Response& res) {
            // Borrows the mutex of seen to guard peers as well. The client's source port
            // identifies its connection, so two requests on one connection add one entry.
            std::lock_guard lock(seen.mutex);
            peers.insert(req.remote_port);
            res.set_content("p", "text/plain");
        });
        ASSERT_TRUE(server.start());
    }

    Seen seen;
    std::set<int> peers;
};

HTTPParameters sampleParameters() {
    return {{"q", "a b&c=d/é"},       {"n", 5},         {"flag", true},
            {"nested", {{"k", "v"}}}, {"list", {1, 2}}, {"none", nullptr}};
}

// The form sampleParameters() must take both in a query and in a POST body. A space becomes %20
// and not '+', é its two UTF-8 bytes, true becomes 1, an object key goes in brackets as nested[k],
// an array repeats list[] for its elements, and null leaves nothing after the '='.
constexpr const char* kSampleEncoded =
    "q=a%20b%26c%3Dd%2F%C3%A9&n=5&flag=1&nested%5Bk%5D=v&list%5B%5D=1&list%5B%5D=2&none=";

TEST_F(HTTPClientTest, GetPutsParametersInTheQueryInOrder) {
    auto op = client->operation(server.url("/echo"), sampleParameters(), "GET");
    auto outcome = run(op);

    EXPECT_EQ(outcome.completions, 1);
    EXPECT_EQ(seen.method, "GET");
    EXPECT_EQ(seen.query, kSampleEncoded);
    EXPECT_EQ(seen.params.find("q")->second, "a b&c=d/é");
    EXPECT_TRUE(seen.body.empty());
}

TEST_F(HTTPClientTest, GetAppendsToAnExistingQuery) {
    auto op = client->operation(server.url("/echo?x=1"), {{"y", "2"}}, "GET");
    run(op);
    EXPECT_EQ(seen.query, "x=1&y=2");
}

TEST_F(HTTPClientTest, PostSendsAFormEncodedBody) {
    auto op = client->operation(server.url("/echo"), sampleParameters(), "POST");
    auto outcome = run(op);

    EXPECT_EQ(outcome.completions, 1);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.body, kSampleEncoded);
    EXPECT_EQ(seen.contentType, "application/x-www-form-urlencoded");
    EXPECT_TRUE(seen.query.empty());
}

TEST_F(HTTPClientTest, CustomBodyEncoderGivesTheExactBytesAndContentType) {
    nlohmann::json payload = nlohmann::json::array({{{"b", 1}, {"a", "文"}}});
    auto op = client->operation(server.url("/echo"), {{"postBody", payload}}, "POST");
    // With an encoder set, its return value is the whole body, so the form encoding is bypassed
    // and the postBody key itself is not sent.
    op->setCustomBodyEncoder([](const HTTPParameters& p) { return p.find("postBody")->dump(); },
                             "application/json");
    op->setHeader("X-Trace", "t1");
    auto outcome = run(op);

    EXPECT_EQ(outcome.completions, 1);
    EXPECT_EQ(seen.body, payload.dump());
    EXPECT_EQ(seen.contentType, "application/json");
}

// A reply body and what the accessors must make of it: json is nullopt where the body does not
// parse, and validText says whether responseString() gives a value at all.
struct ReplyCase {
    const char* name;
    std::string body;
    std::optional<nlohmann::json> json;
    bool validText;
};

class ReplyTest : public NetTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(ReplyTest, JSONAndTextAccessorsNeverThrow) {
    const auto& c = GetParam();
    server.server().Get("/reply", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(c.body, "application/octet-stream");
    });
    ASSERT_TRUE(server.start());
    std::optional<nlohmann::json> json;
    std::optional<std::string> text;
    std::string raw;
    auto op = client->operation(server.url("/reply"));
    op->addCompletionHandler([&](const HTTPOperation::Ptr& o) {
        json = o->responseJSON();
        text = o->responseString();
        raw = o->responseData();
    });
    client->enqueue(op);
    settle();

    EXPECT_EQ(raw, c.body);
    EXPECT_EQ(json, c.json);
    EXPECT_EQ(text.has_value(), c.validText);
}

// Valid UTF-8 that is not JSON gives a string and no JSON; invalid UTF-8 gives neither. In
// invalidUtf8InString, \xc3 opens a two-byte sequence but \x28 is no continuation byte.
// surrogateEncoded spells U+D800, which UTF-8 forbids, and cutMultibyte has two bytes of a
// three-byte character.
INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyTest,
    ::testing::Values(ReplyCase{"object", R"({"a":1,"b":[true,null]})",
                                nlohmann::json::parse(R"({"a":1,"b":[true,null]})"), true},
                      ReplyCase{"array", "[1,2]", nlohmann::json::array({1, 2}), true},
                      ReplyCase{"text", "hello there", std::nullopt, true},
                      ReplyCase{"truncated", R"({"a":[1,2)", std::nullopt, true},
                      ReplyCase{"empty", "", std::nullopt, true},
                      ReplyCase{"invalidUtf8InString", "\"\xc3\x28\"", std::nullopt, false},
                      ReplyCase{"invalidUtf8Text", std::string("ab\xff\xfe", 4), std::nullopt,
                                false},
                      ReplyCase{"surrogateEncoded", "\xed\xa0\x80", std::nullopt, false},
                      ReplyCase{"cutMultibyte", "\xe6\x96", std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

class StatusTest : public NetTest, public ::testing::WithParamInterface<int> {};

// An error status counts as a failure although the transfer itself worked, so the reply's status
// and body stay readable beside the error. For 404, error->code is 404 and the description
// contains "404".
TEST_P(StatusTest, ErrorStatusGivesTheStatusAsCode) {
    int status = GetParam();
    server.server().Get("/status", [status](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content("refused", "text/plain");
    });
    ASSERT_TRUE(server.start());
    auto outcome = run(client->operation(server.url("/status")));

    EXPECT_EQ(outcome.completions, 0);
    ASSERT_EQ(outcome.errors, 1);
    EXPECT_TRUE(outcome.error->isStatus());
    EXPECT_EQ(outcome.error->code, status);
    EXPECT_NE(outcome.error->localizedDescription.find(std::to_string(status)), std::string::npos);
    EXPECT_EQ(outcome.status, status);
    EXPECT_EQ(outcome.body, "refused");
}

INSTANTIATE_TEST_SUITE_P(Statuses, StatusTest, ::testing::Values(401, 403, 404, 500));

TEST_F(NetTest, RefusedConnectionIsATransportError) {
    // Keeps the port bound for the whole test, so that no server can start listening on it
    // meanwhile.
    RefusingPort port;
    auto outcome = run(client->operation("http://127.0.0.1:" + std::to_string(port.port()) + "/x"));

    EXPECT_EQ(outcome.completions, 0);
    ASSERT_EQ(outcome.errors, 1);
    EXPECT_FALSE(outcome.error->isStatus());
    EXPECT_EQ(outcome.error->code, HTTPErrorCode::CannotConnectToHost);
    EXPECT_FALSE(outcome.error->localizedDescription.empty());
}

// Only absolute http and https addresses are loaded: another scheme, or a bare name that libcurl
// would take for a host and look up, fails at once as an unsupported address.
class RefusedAddressTest : public NetTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RefusedAddressTest, IsRefusedWithoutATransfer) {
    auto outcome = run(client->operation(GetParam()));
    EXPECT_EQ(outcome.completions, 0);
    ASSERT_EQ(outcome.errors, 1);
    EXPECT_EQ(outcome.error->code, HTTPErrorCode::UnsupportedURL);
    EXPECT_TRUE(outcome.body.empty());
}

INSTANTIATE_TEST_SUITE_P(Addresses, RefusedAddressTest,
                         ::testing::Values("file:///etc/passwd", "op15.png", "127.0.0.1:9/x",
                                           "//127.0.0.1/x"));

struct CapCase {
    const char* name;
    bool chunked;
};

class BodyCapTest : public NetTest, public ::testing::WithParamInterface<CapCase> {};

TEST_P(BodyCapTest, AReplyOverTheCapFailsCleanly) {
    bool chunked = GetParam().chunked;
    // Both forms send 5000 bytes against a limit of 1000. set_content() announces the length in a
    // header; a chunked reply gives no total, so there the limit has to be applied while the bytes
    // arrive.
    server.server().Get("/big", [chunked](const httplib::Request&, httplib::Response& res) {
        std::string big(5000, 'x');
        if (!chunked) {
            res.set_content(big, "text/plain");
            return;
        }
        // big is captured by value because the provider runs after this handler has returned.
        res.set_chunked_content_provider("text/plain", [big](size_t, httplib::DataSink& sink) {
            sink.write(big.data(), big.size());
            sink.done();
            return true;
        });
    });
    ASSERT_TRUE(server.start());
    client->setMaxBodyBytes(1000);
    auto outcome = run(client->operation(server.url("/big")));

    EXPECT_EQ(outcome.completions, 0);
    ASSERT_EQ(outcome.errors, 1);
    EXPECT_EQ(outcome.error->code, HTTPErrorCode::DataLengthExceedsMaximum);
}

INSTANTIATE_TEST_SUITE_P(Caps, BodyCapTest,
                         ::testing::Values(CapCase{"withLength", false}, CapCase{"chunked", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HTTPClientTest, SeveralHandlersRunInOrderAndCancelInsideOneStopsTheRest) {
    std::vector<std::string> calls;
    auto op = client->operation(server.url("/echo"));
    op->addCompletionHandler([&](const HTTPOperation::Ptr&) { calls.push_back("first"); });
    op->addCompletionHandler([&](const HTTPOperation::Ptr& o) {
        calls.push_back("second");
        o->cancel();
    });
    op->addCompletionHandler([&](const HTTPOperation::Ptr&) { calls.push_back("third"); });
    client->enqueue(op);
    settle();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(HTTPClientTest, CancelBeforeTheTransferCallsNothing) {
    Outcome outcome;
    auto op = client->operation(server.url("/echo"));
    watch(op, outcome);
    client->enqueue(op);
    op->cancel();
    settle();
    EXPECT_EQ(outcome.completions + outcome.errors, 0);
    EXPECT_EQ(client->runningCount(), 0u);
}

// A request the server holds until the test lets it go; shared with the server's thread, which
// may still be winding down after the test body ends.
struct Gate {
    std::promise<void> arrived;
    std::mutex mutex;
    std::condition_variable cv;
    bool open = false;

    // Runs in the server's handler: arrived tells the test that the request is in progress, then
    // the wait blocks until release(). A promise can be set only once, so a Gate serves a single
    // request.
    void hold() {
        arrived.set_value();
        std::unique_lock lock(mutex);
        cv.wait(lock, [this] { return open; });
    }
    // open changes under the mutex, so a waiter cannot miss it between its check and its wait. If
    // release() comes first, the predicate is already true and hold() does not block.
    void release() {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        cv.notify_all();
    }
};

TEST_F(NetTest, CancelDuringTheTransferCallsNothing) {
    auto gate = std::make_shared<Gate>();
    server.server().Get("/slow", [gate](const httplib::Request&, httplib::Response& res) {
        gate->hold();
        res.set_content("late", "text/plain");
    });
    ASSERT_TRUE(server.start());
    Outcome outcome;
    auto op = client->operation(server.url("/slow"));
    watch(op, outcome);
    client->enqueue(op);
    // Waits until the server is inside the handler, so the cancel below lands in the middle of the
    // transfer and not before it.
    gate->arrived.get_future().wait();

    op->cancel();
    settle();
    // Opened only after the cancel, so that the late answer is seen to call no handler. A handler
    // left waiting would also block the server's shutdown.
    gate->release();
    settle();
    EXPECT_EQ(outcome.completions + outcome.errors, 0);
    EXPECT_TRUE(op->isCancelled());
}

// A test case that ends with a transfer under way resets the loop before the answer is handled;
// the next case's loop must not wait for that transfer for ever.
TEST_F(NetTest, ALoopResetDuringATransferLeavesNoWorkOutstanding) {
    auto gate = std::make_shared<Gate>();
    server.server().Get("/slow", [gate](const httplib::Request&, httplib::Response& res) {
        gate->hold();
        res.set_content("late", "text/plain");
    });
    ASSERT_TRUE(server.start());
    auto op = client->operation(server.url("/slow"));
    client->enqueue(op);
    gate->arrived.get_future().wait();
    gate->release();
    // The answer is posted; a reset drops it before the loop handles it.
    while (RunLoop::main().pendingTaskCount() == 0) std::this_thread::yield();
    RunLoop::main().reset();
    RunLoop::main().setClock(clock);
    EXPECT_TRUE(RunLoop::main().runUntilIdle(2));
    // The reset threw away the task that carried the answer, so the work counted for the transfer
    // has to be given back without it.
    EXPECT_EQ(RunLoop::main().externalWorkCount(), 0);
}

TEST_F(HTTPClientTest, DestroyingTheClientCancelsItsOperations) {
    Outcome outcome;
    auto op = client->operation(server.url("/echo"));
    watch(op, outcome);
    client->enqueue(op);
    // op is still owned by the test, so the silence must come from the client cancelling it, not
    // from the operation being destroyed.
    client.reset();
    settle();
    EXPECT_EQ(outcome.completions + outcome.errors, 0);
}

TEST_F(HTTPClientTest, ConnectionsAreReused) {
    // Each run() finishes before the next begins, so one connection can serve all three; a new one
    // would show up as another source port.
    for (int i = 0; i < 3; ++i) run(client->operation(server.url("/peer")));
    EXPECT_EQ(peers.size(), 1u);
}

TEST_F(NetTest, RedirectsAreFollowedAndSeeOtherTurnsAPostIntoAGet) {
    std::string finalMethod;
    server.server().Post("/start", [](const httplib::Request&, httplib::Response& res) {
        // 303 See Other asks for the new address to be fetched with GET. The Location is relative,
        // yet responseURL() must give the full address finally reached, not the one first
        // requested.
        res.status = 303;
        res.set_header("Location", "/end");
    });
    server.server().Get("/end", [&](const httplib::Request& req, httplib::Response& res) {
        finalMethod = req.method;
        res.set_content("arrived", "text/plain");
    });
    ASSERT_TRUE(server.start());
    std::string finalURL;
    auto op = client->operation(server.url("/start"), {{"a", "1"}}, "POST");
    op->addCompletionHandler([&](const HTTPOperation::Ptr& o) { finalURL = o->responseURL(); });
    auto outcome = run(op);

    EXPECT_EQ(outcome.completions, 1);
    EXPECT_EQ(outcome.body, "arrived");
    EXPECT_EQ(finalMethod, "GET");
    EXPECT_EQ(finalURL, server.url("/end"));
}

}  // namespace
}  // namespace platform::net::testing
