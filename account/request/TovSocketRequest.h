#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "account/core/TovraResponseBlock.h"
#include "platform/net/SocketClient.h"

// The gateway request off the cellular network: a GET of the path and query written by hand on
// a TCP connection of its own (TLS when secure), the reply read in blocks that end in a blank
// line, a trusted "302" followed onto a new connection, and the first flat JSON object (or a
// JSONP record) of a block handed back. It reports once, on the main loop.
//
// Bounds the reply may not pass, each ending in the request's error -1: kReplySeconds from a
// connection's start to its result, kMaxRedirects redirects one after another and kMaxBlockBytes
// in one block.
class TovSocketRequest : public platform::net::SocketClientDelegate,
                         public std::enable_shared_from_this<TovSocketRequest> {
  public:
    using Json = nlohmann::json;
    static constexpr double kConnectSeconds = 6;
    static constexpr double kReplySeconds = 10;
    static constexpr int kMaxRedirects = 5;
    static constexpr std::size_t kMaxBlockBytes = 64u << 10;

    static std::shared_ptr<TovSocketRequest> make() {
        return std::shared_ptr<TovSocketRequest>(new TovSocketRequest());
    }

    void setBlock(TovraResponseBlock block);
    void setHost(std::string host);
    void setPath(std::string path);
    void setPort(std::int64_t port);
    void setSECURE_CONNECTION(bool secure);
    bool SECURE_CONNECTION() const;

    void getMobile(const std::string& query);
    void startSocket();
    bool isDisConnect() const;
    static bool containsStringMethod(const std::string& needle, const std::string& text);

    // What one reply block yields: the object (or the JSONP record) and the JSON text it came
    // from, or nothing.
    struct BlockReading {
        std::optional<Json> object;
        std::string jsonText;
    };
    static BlockReading readBlock(const std::string& text);
    // The "Location: " address of a 302 reply, or nothing (other statuses included).
    static std::optional<std::string> redirectAddress(const std::string& text);
    // The request line and its Host line.
    static std::string requestText(const std::string& path, const std::string& query,
                                   const std::string& host);
    static TovraError networkError();

    void socketDidConnectToHost(platform::net::SocketClient&, const std::string& host,
                                int port) override;
    void socketDidReceiveTrust(platform::net::SocketClient&, const platform::net::SocketTrust&,
                               std::function<void(bool)> completion) override;
    void socketDidReadData(platform::net::SocketClient&, const std::string& data,
                           long tag) override;
    void socketDidDisconnect(platform::net::SocketClient&,
                             const std::optional<platform::net::SocketError>& error) override;

  private:
    TovSocketRequest() = default;
    bool isCurrent(const platform::net::SocketClient& socket) const;
    double replySecondsLeft() const;
    void readBlockAfterHeader();
    // False when the block was a 302 this request acted on (followed or refused).
    bool followRedirect(const std::string& text);
    void report(const Json& result, const std::string& data,
                const std::optional<TovraError>& error);
    void fail();

    mutable std::mutex mutex_;
    std::atomic<bool> index_{false};
    std::atomic<bool> reported_{false};
    TovraResponseBlock block_;
    std::string paramStr_, host_, path_;
    std::int64_t port_ = 0;
    bool secure_ = false;
    int redirects_ = 0;
    double connectionStart_ = 0;
    std::shared_ptr<platform::net::SocketClient> socket_;
};
