/*
 * Drives a connection object that reports one outcome per request, either an answer or a failure,
 * through two handlers. The fixture adds routes to the loopback server, and connect wires both
 * handlers to a Heard record. A test starts the connection, turns the main loop with settle and
 * then reads the record; before the loop turns nothing has been reported. An HTTP error status is
 * an answer here, and a failure means that no usable answer came.
 */
#include "platform/net/URLConnection.h"
#include "platform/foundation/ProgramTree.h"

#include <mutex>
#include <string>

#include "NetTestFixture.h"
#include "platform/foundation/Settings.h"

namespace platform::net::testing {
namespace {

// What a connection reported.
struct Heard {
    int responses = 0;
    int failures = 0;
    HTTPResponse response;
    HTTPError error;
};

class URLConnectionTest : public NetTest {
  protected:
    void SetUp() override {
        NetTest::SetUp();
        server.server().Get("/status/(\\d+)",
                            [](const httplib::Request& req, httplib::Response& res) {
                                // The route matches digits only, so stoi always has a number to
                                // start from.
                                res.status = std::stoi(req.matches[1]);
                                // A 204 has no body: bytes after it would be read as the next
                                // answer on the kept connection.
                                if (res.status != 204) res.set_content("body", "text/plain");
                            });
        server.server().Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.status = 302;
            res.set_header("Location", "/status/200");
        });
        server.server().Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            // The handler runs on a server thread, and the test takes the same lock to read
            // echoed.
            std::lock_guard lock(mutex);
            echoed = req.get_header_value("X-Probe") + " " + req.body;
            res.status = 404;
        });
        ASSERT_TRUE(server.start());
    }
    // The client's kept connections close first, so the servers stop at once.
    void TearDown() override {
        // Connections local to a test are destroyed when its body ends, before TearDown runs, so
        // they no longer hold on to this client.
        shared.reset();
        NetTest::TearDown();
    }

    // Builds a connection on the given client, or on shared when none is passed. The handlers keep
    // a reference to heard, so it has to be declared before the connection and outlive it.
    std::unique_ptr<URLConnection> connect(const std::string& url, Heard& heard,
                                           std::shared_ptr<HTTPClient> on = nullptr) {
        return std::make_unique<URLConnection>(
            on ? on : shared, url,
            [&heard](const HTTPResponse& response) {
                ++heard.responses;
                heard.response = response;
            },
            [&heard](const HTTPError& error) {
                ++heard.failures;
                heard.error = error;
            });
    }

    std::shared_ptr<HTTPClient> shared = std::make_shared<HTTPClient>();
    std::mutex mutex;
    std::string echoed;
};

TEST_F(URLConnectionTest, APreparedOperationIsSentAsTheCallerMadeIt) {
    // The operation is made but not enqueued; the connection sends it. The header and the custom
    // body must both survive, which the server shows as "yes a=1", the header's value, a space and
    // the body.
    auto operation = shared->operation(server.url("/echo"), {}, "POST");
    operation->setHeader("X-Probe", "yes");
    operation->setCustomBodyEncoder([](const HTTPParameters&) { return std::string("a=1"); },
                                    "application/x-www-form-urlencoded");
    Heard heard;
    URLConnection connection(
        shared, operation,
        [&heard](const HTTPResponse& r) {
            ++heard.responses;
            heard.response = r;
        },
        [&heard](const HTTPError&) { ++heard.failures; });
    EXPECT_EQ(connection.url(), server.url("/echo"));
    connection.start();
    settle();
    EXPECT_EQ(heard.responses, 1);
    EXPECT_EQ(heard.response.statusCode, 404);
    std::lock_guard lock(mutex);
    EXPECT_EQ(echoed, "yes a=1");
}

TEST_F(URLConnectionTest, TheFirstAnswerIsReportedWhateverItsStatus) {
    for (int status : {200, 204, 404, 500, 503}) {
        SCOPED_TRACE(status);
        Heard heard;
        auto connection = connect(server.url("/status/" + std::to_string(status)), heard);
        connection->start();
        // The connection counts as running from start until its answer is reported, which takes a
        // turn of the loop.
        EXPECT_TRUE(connection->isRunning());
        settle();
        EXPECT_EQ(heard.responses, 1);
        EXPECT_EQ(heard.failures, 0);
        EXPECT_EQ(heard.response.statusCode, status);
        EXPECT_FALSE(connection->isRunning());
    }
}

TEST_F(URLConnectionTest, ARedirectIsFollowedToTheAnswerItLeadsTo) {
    Heard heard;
    auto connection = connect(server.url("/moved"), heard);
    connection->start();
    settle();
    ASSERT_EQ(heard.responses, 1);
    EXPECT_EQ(heard.response.statusCode, 200);
    // The reported address is that of the final answer, not the one asked for.
    EXPECT_EQ(heard.response.url, server.url("/status/200"));
}

TEST_F(URLConnectionTest, NoAnswerIsAFailure) {
    // Supplies a port on which connecting fails, so the error comes from the connection attempt
    // and not from an HTTP status.
    RefusingPort refusing;
    Heard heard;
    auto connection = connect("http://127.0.0.1:" + std::to_string(refusing.port()) + "/x", heard);
    connection->start();
    settle();
    EXPECT_EQ(heard.responses, 0);
    ASSERT_EQ(heard.failures, 1);
    EXPECT_EQ(heard.error.code, HTTPErrorCode::CannotConnectToHost);
}

TEST_F(URLConnectionTest, AServerTheDefaultTrustRefusesIsAFailure) {
    // The demo's certificate, which the system does not trust.
    LoopbackServer tls(platform::ProgramTree::path("/build/demo-ca/server.pem"),
                       platform::ProgramTree::path("/build/demo-ca/server.key"));
    tls.server().Get("/x", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("secret", "text/plain");
    });
    ASSERT_TRUE(tls.start());
    Heard untrusted;
    auto refused = connect(tls.url("/x"), untrusted);
    refused->start();
    settle();
    EXPECT_EQ(untrusted.responses, 0);
    ASSERT_EQ(untrusted.failures, 1);
    EXPECT_EQ(untrusted.error.code, HTTPErrorCode::ServerCertificateUntrusted);

    // The setting is in place before a second client is made, so the accepted request does not
    // depend on how the first client formed its trust.
    Settings::shared().set("net.trustedCAFile",
                           platform::ProgramTree::path("/build/demo-ca/ca.pem"));
    Heard trusted;
    auto trustingClient = std::make_shared<HTTPClient>();
    auto accepted = connect(tls.url("/x"), trusted, trustingClient);
    accepted->start();
    settle();
    EXPECT_EQ(trusted.responses, 1);
    EXPECT_EQ(trusted.response.statusCode, 200);
    // This server is local to the test, so connections and clients have to go before it stops;
    // TearDown would be too late. Its own reset of shared then finds a null pointer and does
    // nothing.
    accepted.reset();
    refused.reset();
    trustingClient.reset();
    shared.reset();
    tls.stop();
}

TEST_F(URLConnectionTest, NothingIsReportedAfterCancelOrOnceTheConnectionIsGone) {
    Heard cancelled;
    auto connection = connect(server.url("/status/200"), cancelled);
    connection->start();
    // Cancelled, and below destroyed, before the loop has turned, so neither answer can have been
    // delivered yet.
    connection->cancel();
    Heard dropped;
    auto gone = connect(server.url("/status/200"), dropped);
    gone->start();
    gone.reset();
    settle();
    EXPECT_EQ(cancelled.responses + cancelled.failures, 0);
    EXPECT_EQ(dropped.responses + dropped.failures, 0);
    EXPECT_FALSE(connection->isRunning());
}

TEST_F(URLConnectionTest, AHandlerMayDropItsOwnConnection) {
    std::unique_ptr<URLConnection> connection;
    int heard = 0;
    // Built without connect because the handlers need the pointer that owns the connection.
    connection = std::make_unique<URLConnection>(
        shared, server.url("/status/200"),
        [&](const HTTPResponse&) {
            // Counted before the reset, because the reset destroys the connection whose handler is
            // still running, and the captures may go with it.
            ++heard;
            connection.reset();
        },
        [&](const HTTPError&) { connection.reset(); });
    connection->start();
    // A second start while the first is under way must not lead to a second report.
    connection->start();
    settle();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(connection, nullptr);
}

}  // namespace
}  // namespace platform::net::testing
