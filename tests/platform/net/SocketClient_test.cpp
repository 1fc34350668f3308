// The TCP/TLS client against loopback servers: blocks read to a delimiter, their bounds in
// size and in time on the virtual clock, the default trust answer, and how long it counts as
// the main loop's external work.

#include "platform/net/SocketClient.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "NetTestFixture.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/foundation/Settings.h"

namespace platform::net::testing {
namespace {

namespace fs = std::filesystem;

// Keeps what the socket told it; asks for the first block once connected (or secured).
struct Recorder : SocketClientDelegate {
    // Zero sets no bound, as the first test reads a whole header with it.
    std::size_t maxLength = 0;
    double timeout = -1;
    bool secureFirst = false;
    int blocks = 1;  // read before disconnecting
    // The counters are atomic and the other results are written under the mutex, so callbacks may
    // run off the test's thread. Tests read block and error without the lock, but only after the
    // loop has gone idle.
    std::atomic<int> connected{0}, secured{0}, disconnects{0};
    std::string block;
    std::optional<SocketError> error;
    std::mutex mutex;

    // The blank line that ends the request is also what ends the answer's header, so the first
    // read stops exactly where the body begins.
    void ask(SocketClient& socket) {
        socket.writeData("GET /hello HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", -1, 1);
        socket.readDataToData("\r\n\r\n", timeout, 2, maxLength);
    }
    void socketDidConnectToHost(SocketClient& socket, const std::string&, int) override {
        ++connected;
        if (!secureFirst) ask(socket);
    }
    void socketDidSecure(SocketClient& socket) override {
        ++secured;
        ask(socket);
    }
    void socketDidReadData(SocketClient& socket, const std::string& data, long) override {
        std::lock_guard lock(mutex);
        block = data;
        // With blocks at 1 the count drops to 0 and the socket disconnects after the first block;
        // with 2 it drops to 1 and another read is asked for. The mutex is held and not recursive,
        // so disconnect must not call socketDidDisconnect from within this call.
        if (--blocks > 0) return socket.readDataToData("\r\n\r\n", timeout, 3, maxLength);
        socket.disconnect();
    }
    void socketDidDisconnect(SocketClient&, const std::optional<SocketError>& e) override {
        std::lock_guard lock(mutex);
        // Stored before the counter goes up, so whoever sees disconnects above zero finds the
        // error already set.
        error = e;
        ++disconnects;
    }
};

class SocketClientTest : public NetTest {
  protected:
    void SetUp() override {
        NetTest::SetUp();
        server.server().Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
            if (stall)
                return res.set_content_provider(
                    10, "text/plain", [](std::size_t, std::size_t, httplib::DataSink& sink) {
                        // Ten bytes are promised and none written: the client gets the header and
                        // then waits for a body that never comes. The loop ends when the client
                        // has gone, which frees the server's thread.
                        while (sink.is_writable())
                            std::this_thread::sleep_for(std::chrono::milliseconds(10));
                        return false;
                    });
            res.set_content(std::string(big ? 100000 : 5, 'x'), "text/plain");
        });
        ASSERT_TRUE(server.start());
    }
    // Atomic because the test sets it while the server's handler reads it on another thread.
    std::atomic<bool> stall{false};
    bool big = false;
};

TEST_F(SocketClientTest, AHeaderBlockIsReadAndTheSocketCountsAsWorkUntilItHasEnded) {
    auto recorder = std::make_shared<Recorder>();
    auto socket = SocketClient::make(recorder);
    EXPECT_TRUE(socket->isDisconnected());
    // connectToHost returns an error or nothing, so a false value means the attempt has begun.
    ASSERT_FALSE(socket->connectToHost("127.0.0.1", server.port(), 6));
    // The socket counts as one piece of external work from here, which keeps runUntilIdle waiting
    // for the network instead of returning at once.
    EXPECT_EQ(RunLoop::main().externalWorkCount(), 1);
    EXPECT_TRUE(socket->connectToHost("127.0.0.1", server.port(), 6)) << "one connection only";
    ASSERT_TRUE(RunLoop::main().runUntilIdle(20));
    EXPECT_EQ(RunLoop::main().externalWorkCount(), 0);
    EXPECT_TRUE(socket->isDisconnected());
    EXPECT_EQ(recorder->block.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << recorder->block;
    // The delimiter is handed over as part of the block.
    EXPECT_EQ(recorder->block.substr(recorder->block.size() - 4), "\r\n\r\n");
    EXPECT_FALSE(recorder->error) << "an asked-for end reports no error";
    EXPECT_EQ(recorder->disconnects, 1);
}

TEST_F(SocketClientTest, ABlockPastItsBoundOrItsTimeEndsTheConnectionWithItsError) {
    auto bounded = std::make_shared<Recorder>();
    // The status line "HTTP/1.1 200 OK" with its line end already takes 17 bytes, so 16 is passed
    // before the delimiter can be found.
    bounded->maxLength = 16;
    auto socket = SocketClient::make(bounded);
    ASSERT_FALSE(socket->connectToHost("127.0.0.1", server.port(), 6));
    ASSERT_TRUE(RunLoop::main().runUntilIdle(20));
    ASSERT_TRUE(bounded->error);
    EXPECT_EQ(bounded->error->code, SocketError::ReadMaxedOut);

    stall = true;
    auto timed = std::make_shared<Recorder>();
    timed->timeout = 5;
    timed->blocks = 2;
    auto waiting = SocketClient::make(timed);
    const double start = RunLoop::main().now();
    ASSERT_FALSE(waiting->connectToHost("127.0.0.1", server.port(), 6));
    // The first block (the header) arrives; the second never does.
    for (int second = 0; second < 30 && timed->disconnects == 0; ++second) {
        // Each pass lets callbacks in and then moves the loop on by a second. Thirty passes leave
        // ample room for the 5-second limit, even if the header takes a few of them to arrive.
        RunLoop::main().runUntil([&] { return timed->disconnects > 0; }, 0.2);
        RunLoop::main().runFor(1);
    }
    ASSERT_TRUE(RunLoop::main().runUntilIdle(20));
    ASSERT_TRUE(timed->error);
    EXPECT_EQ(timed->error->code, SocketError::ReadTimeout);
    EXPECT_GE(RunLoop::main().now() - start, 5.0);
    stall = false;
}

TEST_F(SocketClientTest, ARefusedConnectionIsReportedAndABadHostAtOnce) {
    RefusingPort refusing;
    auto recorder = std::make_shared<Recorder>();
    auto socket = SocketClient::make(recorder);
    // A refusal is learned only after the attempt has begun, so it reaches the delegate; the empty
    // host below is returned by the call itself and leaves no external work.
    ASSERT_FALSE(socket->connectToHost("127.0.0.1", refusing.port(), 6));
    ASSERT_TRUE(RunLoop::main().runUntilIdle(20));
    ASSERT_TRUE(recorder->error);
    EXPECT_EQ(recorder->error->code, SocketError::ConnectFailed);
    EXPECT_EQ(recorder->connected, 0);

    auto none = SocketClient::make(std::make_shared<Recorder>());
    auto refused = none->connectToHost("", 80, 6);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code, SocketError::InvalidConfiguration);
    EXPECT_EQ(RunLoop::main().externalWorkCount(), 0);
}

}  // namespace
}  // namespace platform::net::testing
