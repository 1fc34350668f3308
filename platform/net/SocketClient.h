#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/RunLoop.h"

namespace platform::net {

class SocketClient;

// Why a connection ended; none when it was asked to end.
struct SocketError {
    enum Code {
        InvalidConfiguration = 1,
        ConnectFailed,
        ConnectTimeout,
        ClosedByPeer,
        ReadTimeout,
        ReadMaxedOut,
        WriteFailed,
        TLSFailed,
        TrustRefused,
    };
    Code code = ConnectFailed;
    std::string message;
};

// The server's certificate chain as the handshake left it: OpenSSL's chain check against the
// system store and "net.trustedCAFile", and the check that the certificate names the peer.
class SocketTrust {
  public:
    explicit SocketTrust(long verifyResult) : verifyResult_(verifyResult) {}
    // The default evaluation: chain and name both hold.
    bool evaluate() const;
    std::string description() const;

  private:
    long verifyResult_;
};

// What a socket tells its delegate. Events arrive in order on the socket's own background
// thread; a delegate may call the socket back from inside them.
class SocketClientDelegate {
  public:
    virtual ~SocketClientDelegate() = default;
    virtual void socketDidConnectToHost(SocketClient&, const std::string& host, int port) {}
    // Asked only with manual trust evaluation on; `completion` must be called once.
    virtual void socketDidReceiveTrust(SocketClient&, const SocketTrust& trust,
                                       std::function<void(bool)> completion) {
        completion(trust.evaluate());
    }
    virtual void socketDidSecure(SocketClient&) {}
    virtual void socketDidWriteDataWithTag(SocketClient&, long tag) {}
    virtual void socketDidReadData(SocketClient&, const std::string& data, long tag) {}
    virtual void socketDidDisconnect(SocketClient&, const std::optional<SocketError>& error) {}
};

// A TCP client with optional TLS, on POSIX sockets and OpenSSL. Operations queue in order on
// the socket's thread; time-outs (in seconds, none when negative) run on the clock of the run
// loop the socket reports to, so tests move them with the virtual clock. From connect until it
// has told its delegate of the disconnect, the socket counts as external work of that loop and
// holds its delegate.
class SocketClient : public std::enable_shared_from_this<SocketClient> {
  public:
    struct TLSSettings {
        std::string peerName;
        bool manualTrustEvaluation = false;
    };

    static std::shared_ptr<SocketClient> make(std::shared_ptr<SocketClientDelegate> delegate,
                                              RunLoop& loop = RunLoop::main());
    ~SocketClient();
    SocketClient(const SocketClient&) = delete;
    SocketClient& operator=(const SocketClient&) = delete;

    // A connection that cannot start (no host, no port, already used) is the error returned at
    // once; nothing is reported to the delegate then.
    std::optional<SocketError> connectToHost(const std::string& host, int port,
                                             double timeoutSeconds);
    void startTLS(TLSSettings settings);
    void writeData(std::string data, double timeoutSeconds, long tag);
    // Up to and including `delimiter`; a block longer than maxLength (0: no bound) without it
    // ends the connection with ReadMaxedOut.
    void readDataToData(std::string delimiter, double timeoutSeconds, long tag,
                        std::size_t maxLength = 0);
    void disconnect();
    bool isDisconnected() const;

  private:
    struct State;
    SocketClient(std::shared_ptr<SocketClientDelegate> delegate, RunLoop& loop);
    // Marks the socket started, or says why it cannot start.
    std::optional<SocketError> begin(const std::string& host, int port);
    void run();
    void armTimeout(double seconds, std::uint64_t serial, SocketError::Code code);

    std::unique_ptr<State> state_;
};

}  // namespace platform::net
