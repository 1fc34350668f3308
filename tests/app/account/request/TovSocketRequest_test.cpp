// The raw-socket gateway request: scripted replies from a plain loopback peer, then the demo
// operator's gateway and its HTTPS redirect hosts.

#include <gtest/gtest.h>

#include <filesystem>

#include "account/core/TovraGlobalDataManager.h"
#include "account/request/TovSocketRequest.h"
#include "account/request/TovraNewRequest.h"
#include "account/request/TovraRequestManager.h"
#include "demo/operator/OperatorGatewaySite.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/NetworkSettings.h"
#include "tests/app/account/support/AccountServiceFixture.h"
#include "tests/app/account/support/ScriptedSocketPeer.h"

namespace {

namespace fs = std::filesystem;
using account::test::Answer;
using account::test::ScriptedSocketPeer;
using Reply = ScriptedSocketPeer::Reply;
using Gateway = demo::OperatorGatewaySite;

// A complete header block, blank line included, but without an answer in it. Sent alone it leaves
// the request waiting for the next block, which is what the early close and the stall build on.
constexpr const char* kHeader = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n";

// send() aims a single request at a scripted peer or another loopback server, while the gateway
// tests go through the module's request classes to the demo operator. Either way the outcome lands
// in an Answer, and the peer's or gateway's own record shows how many requests were made and in
// what form.
class TovSocketRequestTest : public account::test::AccountServiceFixture {
  protected:
    void SetUp() override {
        AccountServiceFixture::SetUp();
        platform::Settings::shared().set("account.getMobileHosts", "[\"127.0.0.1\"]");
    }
    // A request to the peer, as the URL session transport starts one.
    std::shared_ptr<TovSocketRequest> send(const std::string& host, int port, bool secure,
                                           Answer& answer, const std::string& query = "a=1") {
        auto request = TovSocketRequest::make();
        // The block writes into the caller's `answer`, which must therefore stay alive until the
        // request has reported.
        request->setBlock(keep(answer));
        request->setHost(host);
        request->setPath("/gw");
        request->setPort(port);
        request->setSECURE_CONNECTION(secure);
        // Starts the request, so everything it needs is set before this line.
        request->getMobile(query);
        // The callers here drop this pointer at once and still get their answer.
        return request;
    }
    // Moves the virtual clock a second at a time until the request has answered.
    static void untilAnswered(const Answer& answer, double virtualLimit = 40) {
        auto& loop = platform::RunLoop::main();
        // `spent` counts virtual seconds. Reaching the limit fails nothing by itself, so callers
        // check `calls` afterwards.
        for (double spent = 0; answer.calls == 0 && spent < virtualLimit; spent += 1) {
            // Lets socket work already under way deliver before the clock moves on and a timeout
            // can overtake it.
            if (loop.runUntil([&answer] { return answer.calls > 0; }, 0.2)) break;
            loop.runFor(1);
        }
    }
    Gateway& gateway() { return static_cast<Gateway&>(*demo().site("operatorGateway")); }
};

// The target path differs from the first request's /gw, so the peer's record shows whether the
// redirect was followed.
std::string redirectTo(const std::string& host, int port, const std::string& status = "302 Found") {
    return "HTTP/1.1 " + status + "\r\nLocation: http://" + host + ":" + std::to_string(port) +
           "/next?b=2\r\n\r\n";
}

TEST_F(TovSocketRequestTest, ScriptedRepliesEachEndInOneReport) {
    struct Row {
        std::string what;
        // Built from the port, because a redirect back to the peer must name a port known only
        // once the peer exists.
        std::function<std::vector<Reply>(int port)> script;
        std::string result;  // the result's "result", or empty for an error
        std::int64_t errorCode = 0;
        std::size_t connections = 1;
        bool timed = false;
    };
    // The closing blank line completes the block; the reply is read block by block, each ended
    // that way.
    const std::string body = "{\"result\":\"0\",\"msg\":\"ok\"}\r\n\r\n";
    const std::vector<Row> rows = {
        {"header-only JSON",
         [](int) {
             // The flag keeps the connection open after the text: kHeader alone is the early close
             // below, and kHeader with the flag is the stall. Here it shows that JSON in a header
             // line is enough, with no body and no close.
             return std::vector<Reply>{
                 {"HTTP/1.1 200 OK\r\nX-Answer: {\"result\":\"7\"}\r\n\r\n", true}};
         },
         "7"},
        {"JSON in the body", [&](int) { return std::vector<Reply>{{kHeader + body}}; }, "0"},
        {"a nested object",
         [](int) {
             // An object whose only value is another object is not accepted as an answer, though
             // the same shape passes when wrapped as JSONP in the next row.
             return std::vector<Reply>{{kHeader + std::string("{\"a\":{\"b\":\"1\"}}\r\n\r\n")}};
         },
         "", -1},
        {"JSONP",
         [](int) {
             return std::vector<Reply>{
                 {kHeader + std::string("jsonpCb({\"a\":{\"b\":1}})\r\n\r\n")}};
         },
         "0"},
        {"a trusted 302",
         [&](int port) {
             // One reply for each connection: the first receives the redirect, the second, made to
             // /next, the answer.
             return std::vector<Reply>{{redirectTo("127.0.0.1", port)}, {kHeader + body}};
         },
         "0", 0, 2},
        {"an untrusted 302",
         [&](int port) {
             // The second reply waits in vain. The row keeps the default of one connection, so a
             // request that followed this redirect would fail the count.
             return std::vector<Reply>{{redirectTo("127.0.0.2", port)}, {kHeader + body}};
         },
         "", -1},
        {"a 301",
         [](int port) {
             // A 301 is not followed even to a trusted host. Reading goes on past its header
             // block, and the JSON after it becomes the answer.
             return std::vector<Reply>{{redirectTo("127.0.0.1", port, "301 Moved Permanently") +
                                        "{\"result\":\"301\"}\r\n\r\n"}};
         },
         "301"},
        {"an early close", [](int) { return std::vector<Reply>{{kHeader}}; }, "",
         platform::net::SocketError::ClosedByPeer},
        {"a stall past 10 s",
         [](int) {
             return std::vector<Reply>{{kHeader, true}};
         },
         "", -1, 1, true},
        {"6 redirects",
         [](int port) { return std::vector<Reply>{{redirectTo("127.0.0.1", port)}}; }, "", -1, 6},
        {"a block that is not UTF-8",
         [](int) {
             // The two bytes before the JSON are not valid UTF-8, and they spoil the whole block
             // although the JSON after them is well formed.
             return std::vector<Reply>{
                 {kHeader + std::string("\xff\xfe{\"result\":\"0\"}\r\n\r\n")}};
         },
         "", -1},
        {"an oversized block",
         [](int) {
             // 70 << 10 is 71,680 bytes without a blank line, so the block never ends. The
             // connection stays open and the row is not timed, so the error must come from the
             // size and not from the ten-second limit.
             return std::vector<Reply>{{kHeader + std::string(70 << 10, 'a'), true}};
         },
         "", -1},
    };
    for (const auto& row : rows) {
        // Created without a script to learn its port; the script has to be in place before the
        // request is sent.
        ScriptedSocketPeer peer({});
        peer.setScript(row.script(peer.port()));
        Answer answer;
        const double start = platform::RunLoop::main().now();
        send("127.0.0.1", peer.port(), false, answer);
        // Only the stall needs the clock moved; the other rows must end without it.
        if (row.timed) untilAnswered(answer);
        settle();
        ASSERT_EQ(answer.calls, 1) << row.what;
        const auto requests = peer.requests();
        // For "6 redirects" this means the first connection and five followed redirects; the sixth
        // redirect ends in the error. Its script holds a single reply, which all six connections
        // receive.
        ASSERT_EQ(requests.size(), row.connections) << row.what;
        // The whole text is compared: no further headers, and a Host line without the port.
        EXPECT_EQ(requests[0], "GET /gw?a=1 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n") << row.what;
        if (row.connections == 2)
            EXPECT_EQ(requests[1], "GET /next?b=2 HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n") << row.what;
        if (row.timed) EXPECT_GE(platform::RunLoop::main().now() - start, 10.0) << row.what;
        if (row.result.empty()) {
            ASSERT_TRUE(answer.error) << row.what;
            EXPECT_EQ(answer.error->code, row.errorCode) << row.what;
            // Errors of the request itself share this domain and userInfo. Socket errors keep
            // their own code, so their row checks only that.
            if (row.errorCode == -1) {
                EXPECT_EQ(answer.error->domain, "requestError") << row.what;
                EXPECT_EQ(answer.error->userInfo,
                          (nlohmann::json{{"msg", "网络错误"}, {"resultCode", "-1"}}))
                    << row.what;
            }
            continue;
        }
        ASSERT_FALSE(answer.error) << row.what << ": " << answer.error->msg;
        EXPECT_EQ(answer.result.value("result", ""), row.result) << row.what;
    }
}

TEST_F(TovSocketRequestTest, JsonpKeepsItsLineAndTheDefaultPortsFollowTheTLSFlag) {
    // Reads a block directly, without a connection. The result is made up by the reader: the line
    // goes unparsed into jsonpStr, without its line ends, and "0" and "success" are added.
    auto reading = TovSocketRequest::readBlock("jsonpCb({\"a\":{\"b\":1}})\r\n\r\n");
    ASSERT_TRUE(reading.object);
    EXPECT_EQ(*reading.object, (nlohmann::json{{"jsonpStr", "jsonpCb({\"a\":{\"b\":1}})"},
                                               {"msg", "success"},
                                               {"result", "0"}}));
    // The question mark stays even when the query is empty.
    EXPECT_EQ(TovSocketRequest::requestText("/p", "", "h"), "GET /p? HTTP/1.1\r\nHost: h\r\n\r\n");
    // Nothing listens on 80 or 443 of this loopback address: each is refused, not timed out.
    for (bool secure : {false, true}) {
        // Port 0 asks for the default one, 80 or 443 by the TLS flag.
        Answer answer;
        send("127.0.0.29", 0, secure, answer);
        settle();
        ASSERT_EQ(answer.calls, 1);
        ASSERT_TRUE(answer.error);
        EXPECT_EQ(answer.error->code, platform::net::SocketError::ConnectFailed);
    }
    Answer invalid;
    // An empty host still reports once through the block, like a failure on the network.
    send("", 0, false, invalid);
    settle();
    ASSERT_EQ(invalid.calls, 1);
    EXPECT_EQ(invalid.error->code, platform::net::SocketError::InvalidConfiguration);
    EXPECT_TRUE(logHolds("Unable to connect to due to invalid configuration: "));
}

TEST_F(TovSocketRequestTest, OffTheCellularNetworkTheGatewayCallsAreARawGetWithoutGuid) {
    startDemo();
    ASSERT_TRUE(demo().command("sim 13800010001").ok);
    Answer wifi;
    TovraRequestManager::preGetMobileAccessCode("dl", keep(wifi));
    settle();
    ASSERT_EQ(wifi.calls, 1);
    ASSERT_FALSE(wifi.error) << wifi.error->msg;
    EXPECT_EQ(wifi.result.value("result", ""), "0");
    EXPECT_FALSE(wifi.result.value("data", "").empty());
    auto calls = gateway().calls();
    ASSERT_EQ(calls.size(), 1u);
    // The method and the missing guid are how the gateway's record shows that the raw socket was
    // used; the cellular call below is a POST with a guid.
    EXPECT_EQ(calls[0].method, "GET");
    EXPECT_EQ(calls[0].mode, "dl");
    EXPECT_FALSE(calls[0].hasGuid);

    // Cleared so that the count below is the cellular call alone.
    gateway().clearCalls();
    auto& network = platform::net::NetworkSettings::shared();
    network.setWiFi(false);
    ASSERT_TRUE(network.setCellular("4G"));
    Answer cellular;
    TovraRequestManager::preGetMobileAccessCode("dl", keep(cellular));
    settle();
    ASSERT_FALSE(cellular.error);
    calls = gateway().calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].method, "POST");
    EXPECT_TRUE(calls[0].hasGuid);
}

TEST_F(TovSocketRequestTest, TheGatewaysAnswersAndRedirectsOverTheSocket) {
    startDemo();
    ASSERT_TRUE(demo().command("sim 13800010001").ok);
    struct Row {
        std::string what, command;
        // As the rows and the next tests use them: the first flag stalls, the second closes early,
        // and the number is the length of the redirect chain.
        Gateway::SocketHooks hooks;
        std::string result;            // empty: the error -1
        std::vector<std::string> via;  // who answered, in order ("" the gateway itself)
    };
    // Both chains show the same six answers, the gateway and five redirect hosts. With 5 the last
    // one gives the result; with 6 it redirects once more, which is not followed, and the request
    // fails.
    const std::vector<Row> rows = {
        {"JSONP", "sim socket jsonp", {}, "0", {""}},
        {"a trusted HTTPS redirect",
         "sim socket redirect",
         {},
         "0",
         {"", "operatorSocketRedirect"}},
        {"an untrusted redirect", "sim socket redirect-untrusted", {}, "", {""}},
        {"a chain of 5",
         "sim socket json",
         {false, false, 5},
         "0",
         {"", "operatorSocketRedirect", "operatorSocketRedirect", "operatorSocketRedirect",
          "operatorSocketRedirect", "operatorSocketRedirect"}},
        {"a chain of 6",
         "sim socket json",
         {false, false, 6},
         "",
         {"", "operatorSocketRedirect", "operatorSocketRedirect", "operatorSocketRedirect",
          "operatorSocketRedirect", "operatorSocketRedirect"}},
    };
    for (const auto& row : rows) {
        gateway().clearCalls();
        ASSERT_TRUE(demo().command(row.command).ok) << row.what;
        // Set for every row, so a chain from one row cannot carry over into the next.
        gateway().setSocketHooks(row.hooks);
        Answer answer;
        TovraRequestManager::canGetMobile(keep(answer));
        settle();
        ASSERT_EQ(answer.calls, 1) << row.what;
        if (row.result.empty()) {
            ASSERT_TRUE(answer.error) << row.what;
            EXPECT_EQ(answer.error->code, -1) << row.what;
        } else {
            ASSERT_FALSE(answer.error) << row.what << ": " << answer.error->msg;
            EXPECT_EQ(answer.result.value("result", ""), row.result) << row.what;
        }
        // The order matters as well as the number: the gateway, recorded with an empty name, has
        // to come first.
        std::vector<std::string> via;
        for (const auto& call : gateway().calls()) via.push_back(call.via);
        EXPECT_EQ(via, row.via) << row.what;
    }
}

TEST_F(TovSocketRequestTest, AnEarlyCloseIsTheSocketsErrorAndAStallEndsAfterTenSeconds) {
    startDemo();
    ASSERT_TRUE(demo().command("sim 13800010001").ok);
    gateway().setSocketHooks({false, true, 0});
    Answer closed;
    TovraRequestManager::canGetMobile(keep(closed));
    settle();
    ASSERT_TRUE(closed.error);
    // The closed connection keeps the socket's own code, while the stall below is reported with
    // the request's -1.
    EXPECT_EQ(closed.error->code, platform::net::SocketError::ClosedByPeer);

    gateway().setSocketHooks({true, false, 0});
    Answer stalled;
    const double start = platform::RunLoop::main().now();
    TovraRequestManager::canGetMobile(keep(stalled));
    // A stalled gateway sends nothing that could end the request, so the virtual clock has to be
    // moved until the time limit does.
    untilAnswered(stalled);
    gateway().setSocketHooks({});
    settle();
    ASSERT_EQ(stalled.calls, 1);
    ASSERT_TRUE(stalled.error);
    EXPECT_EQ(stalled.error->code, -1);
    EXPECT_GE(platform::RunLoop::main().now() - start, 10.0);
}

TEST_F(TovSocketRequestTest, ASecondRequestWhileOneIsConnectedStartsTwoSecondsLaterOnTheLoop) {
    startDemo();
    ASSERT_TRUE(demo().command("sim 13800010001").ok);
    // The stall keeps the first request connected while the second is asked for.
    gateway().setSocketHooks({true, false, 0});
    const auto address = platform::Settings::shared().string("account.gatewayAddress") + "?a=1";
    Answer first, second;
    auto& loop = platform::RunLoop::main();
    TovraNewRequest::requestNetDataWithWWAN(address, {}, false, "GET", keep(first));
    // Waits until the gateway has recorded the first request; asked for earlier, the second might
    // not find it connected.
    ASSERT_TRUE(loop.runUntil([this] { return gateway().calls().size() == 1; }, 20));
    TovraNewRequest::requestNetDataWithWWAN(address, {}, false, "GET", keep(second));
    // Just short of the two seconds, so the gateway must still have seen only one request.
    loop.runFor(1.9);
    EXPECT_EQ(gateway().calls().size(), 1u);
    // Lifts the stall, so that the first request can finish and the second is answered when it
    // starts.
    gateway().setSocketHooks({});
    ASSERT_TRUE(loop.runUntil([&first] { return first.calls == 1; }, 20));
    // 1.9 + 0.2 makes 2.1 seconds, just past the delay.
    loop.runFor(0.2);
    settle();
    EXPECT_EQ(gateway().calls().size(), 2u);
    EXPECT_EQ(second.calls, 1);
}

// TLS on the socket: the demo's redirect host is trusted by name and by the demo CA; reached
// through its IPv6-mapped form it is a host the certificate does not name, and a self-signed
// server is signed by no trusted authority.
TEST_F(TovSocketRequestTest, SelfSignedAndWrongHostServersAreRefused) {
    startDemo();
    const int port = demo().port("operatorSocketRedirect");
    Answer named, wrongHost;
    send("127.0.0.19", port, true, named, "");
    // The IPv4-mapped address reaches the same server on the same port, so only the name checked
    // against the certificate differs from the request above.
    send("::ffff:127.0.0.19", port, true, wrongHost, "");
    settle();
    ASSERT_EQ(named.calls, 1);
    // What the host answers to an empty query does not matter here, nor whether that is an error;
    // only a refusal of trust would be wrong.
    EXPECT_FALSE(named.error && named.error->code == platform::net::SocketError::TrustRefused);
    ASSERT_TRUE(wrongHost.error);
    EXPECT_EQ(wrongHost.error->code, platform::net::SocketError::TrustRefused);

    // The process id in the name keeps test runs at the same time out of each other's files.
    const auto dir = fs::temp_directory_path() / ("kib-self-signed-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
        (dir / "key.pem").string() + "' -out '" + (dir / "cert.pem").string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    httplib::SSLServer server((dir / "cert.pem").c_str(), (dir / "key.pem").c_str());
    server.set_read_timeout(30, 0);  // as the demo's servers: a loaded machine's client is slow
    // Bound before the thread starts, so the port is known when the request is made.
    const int selfPort = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&server] { server.listen_after_bind(); });
    Answer selfSigned;
    send("127.0.0.1", selfPort, true, selfSigned);
    settle();
    // stop() lets listen_after_bind return, and only then can join() finish. The assertions wait
    // until after this: one that failed earlier would leave the test with the thread still
    // joinable, and destroying such a thread ends the whole program.
    server.stop();
    serving.join();
    fs::remove_all(dir);
    ASSERT_TRUE(selfSigned.error);
    EXPECT_EQ(selfSigned.error->code, platform::net::SocketError::TrustRefused);
}

}  // namespace
