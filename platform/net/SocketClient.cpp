/*
 * Runs each connection on a detached thread of its own that takes queued operations one at a time
 * and makes blocking calls for them. Public methods only queue work or ask for an end; run()
 * performs the work, calls the delegate without holding the lock, and closes and reports at the
 * end. Operations run in the order they were queued, so connectToHost() has to come before the
 * others. Time-outs fire on the run loop and end the connection the same way disconnect() does, by
 * interrupting whatever the thread is waiting in.
 */
#include "platform/net/SocketClient.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/foundation/Settings.h"
#include "platform/net/SystemTrust.h"

namespace platform::net {

namespace {

// One queued request. Its serial lets a time-out tell whether the operation it was armed for is
// still the one running.
struct Op {
    enum Kind { Connect, TLS, Write, Read } kind = Connect;
    std::uint64_t serial = 0;
    double timeout = -1;
    long tag = 0;
    std::string data;  // what to write, or the delimiter
    std::size_t maxLength = 0;
    SocketClient::TLSSettings tls;
};

SocketError error(SocketError::Code code, std::string message) {
    return SocketError{code, std::move(message)};
}

// Reports the oldest error in this thread's OpenSSL queue and empties the rest, so that a later
// failure does not pick up stale text.
std::string sslErrorText() {
    const unsigned long code = ERR_get_error();
    if (code == 0) return "TLS handshake failed";
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    ERR_clear_error();
    return text;
}

// The buffer has the size of an IPv6 address, which also holds the shorter IPv4 form.
bool isAddressLiteral(const std::string& host) {
    unsigned char buffer[sizeof(in6_addr)];
    return inet_pton(AF_INET, host.c_str(), buffer) == 1 ||
           inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

}  // namespace

bool SocketTrust::evaluate() const {
    return verifyResult_ == X509_V_OK;
}

std::string SocketTrust::description() const {
    return X509_verify_cert_error_string(verifyResult_);
}

// What the worker and the calling threads share. The mutex guards the queue, the flags and the
// descriptors that interrupt() touches; the receive buffer is used by the worker alone. Host and
// port are written before the worker starts.
struct SocketClient::State {
    State(std::shared_ptr<SocketClientDelegate> d, RunLoop& l) : delegate(std::move(d)), loop(l) {}

    std::shared_ptr<SocketClientDelegate> delegate;
    RunLoop& loop;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<Op> ops;
    std::uint64_t nextSerial = 1;
    // Zero between operations; serials start at 1, so zero matches no time-out.
    std::uint64_t running = 0;  // the serial of the operation under way
    bool started = false;
    bool finished = false;
    bool asked = false;  // an end was asked for (disconnect or time-out)
    std::optional<SocketError> failure;
    // Empty until the trust question is answered; secure() waits for it.
    std::optional<bool> trustAnswer;
    int fd = -1;
    // An eventfd that breaks the wait in connectTo(), when there is no connected socket to shut
    // down yet.
    int wake = -1;
    SSL_CTX* context = nullptr;
    SSL* ssl = nullptr;
    std::string buffer;
    std::string host;
    int port = 0;

    // Lock held.
    void interrupt() {
        // The worker can be waiting in three places, and each needs its own nudge: the poll in
        // connectTo() watches wake, a blocking send or receive returns once the socket is shut
        // down, and the waits in run() and secure() use the condition variable.
        asked = true;
        if (wake >= 0) {
            const std::uint64_t one = 1;
            (void)!::write(wake, &one, sizeof one);
        }
        // Shut down, not closed: the worker may still be using the descriptor, and a closed number
        // could be handed to another file. close() gives it back later.
        if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
        changed.notify_all();
    }
    void push(Op op) {
        std::lock_guard lock(mutex);
        // Once an end is asked for, new work is dropped without a report of its own; the
        // disconnect event is what the delegate hears.
        if (finished || asked) return;
        op.serial = nextSerial++;
        ops.push_back(std::move(op));
        changed.notify_all();
    }

    std::optional<SocketError> perform(SocketClient& self, const Op& op);
    std::optional<SocketError> connect(SocketClient& self);
    std::optional<SocketError> connectTo(const addrinfo& address);
    std::optional<SocketError> secure(SocketClient& self, const TLSSettings& settings);
    std::optional<SocketError> write(SocketClient& self, const Op& op);
    std::optional<SocketError> read(SocketClient& self, const Op& op);
    std::optional<SocketError> receiveMore();
    void close();
};

std::shared_ptr<SocketClient> SocketClient::make(std::shared_ptr<SocketClientDelegate> delegate,
                                                 RunLoop& loop) {
    // A peer that closes mid-write must end the connection, not the process.
    static std::once_flag ignorePipe;
    std::call_once(ignorePipe, [] { std::signal(SIGPIPE, SIG_IGN); });
    // The constructor is private, so std::make_shared cannot reach it.
    return std::shared_ptr<SocketClient>(new SocketClient(std::move(delegate), loop));
}

SocketClient::SocketClient(std::shared_ptr<SocketClientDelegate> delegate, RunLoop& loop)
    : state_(std::make_unique<State>(std::move(delegate), loop)) {}

// The worker holds a reference to the socket while it runs, so this cannot overlap with run().
// After a finished run the handles are already reset and close() finds nothing to do.
SocketClient::~SocketClient() {
    state_->close();
}

std::optional<SocketError> SocketClient::connectToHost(const std::string& host, int port,
                                                       double timeoutSeconds) {
    if (auto refused = begin(host, port)) {
        // Never started: nothing will tell the delegate, so the socket lets go of it now.
        std::lock_guard lock(state_->mutex);
        // A second connect on a socket in use is refused as well, but there the delegate stays,
        // because the first connection still reports to it.
        if (!state_->started) state_->delegate.reset();
        return refused;
    }
    Op op;
    op.kind = Op::Connect;
    op.timeout = timeoutSeconds;
    state_->push(std::move(op));
    // Counted before the thread starts, or a quick failure could end the work before it had begun.
    state_->loop.beginExternalWork();
    // The captured reference keeps the socket alive until run() returns, even if the caller lets
    // go of it.
    std::thread([self = shared_from_this()] { self->run(); }).detach();
    return std::nullopt;
}

std::optional<SocketError> SocketClient::begin(const std::string& host, int port) {
    {
        std::lock_guard lock(state_->mutex);
        if (state_->started)
            return error(SocketError::InvalidConfiguration,
                         "Attempting to connect while connected or accepting connections");
        if (host.empty())
            return error(SocketError::InvalidConfiguration, "Invalid host parameter (nil or \"\")");
        if (port <= 0 || port > 65535)
            return error(SocketError::InvalidConfiguration, "Invalid port parameter");
        state_->wake = ::eventfd(0, EFD_CLOEXEC);
        if (state_->wake < 0) return error(SocketError::InvalidConfiguration, "No event handle");
        // Set once all checks have passed and not cleared again, so a socket serves one
        // connection.
        state_->started = true;
        state_->host = host;
        state_->port = port;
    }
    return std::nullopt;
}

void SocketClient::startTLS(TLSSettings settings) {
    Op op;
    op.kind = Op::TLS;
    op.tls = std::move(settings);
    state_->push(std::move(op));
}

void SocketClient::writeData(std::string data, double timeoutSeconds, long tag) {
    Op op;
    op.kind = Op::Write;
    op.data = std::move(data);
    op.timeout = timeoutSeconds;
    op.tag = tag;
    state_->push(std::move(op));
}

void SocketClient::readDataToData(std::string delimiter, double timeoutSeconds, long tag,
                                  std::size_t maxLength) {
    Op op;
    op.kind = Op::Read;
    op.data = std::move(delimiter);
    op.timeout = timeoutSeconds;
    op.tag = tag;
    op.maxLength = maxLength;
    state_->push(std::move(op));
}

void SocketClient::disconnect() {
    std::lock_guard lock(state_->mutex);
    // This only asks: the worker closes the handles and reports. Before a connect or after the end
    // there is nothing to interrupt.
    if (!state_->started || state_->finished) return;
    state_->interrupt();
}

bool SocketClient::isDisconnected() const {
    std::lock_guard lock(state_->mutex);
    return !state_->started || state_->finished;
}

void SocketClient::armTimeout(double seconds, std::uint64_t serial, SocketError::Code code) {
    if (seconds < 0) return;
    // A weak reference, so a pending timer does not keep a finished socket alive.
    std::weak_ptr<SocketClient> weak = weak_from_this();
    state_->loop.postAfter(seconds, [weak, serial, code] {
        auto self = weak.lock();
        if (!self) return;
        std::lock_guard lock(self->state_->mutex);
        // Timers are not cancelled; they go stale. If read number 4 ends before its time-out,
        // running is by then 0 or a later serial, and the timer for 4 does nothing.
        if (self->state_->finished || self->state_->running != serial) return;
        // Set before the interrupt, since run() ignores the error of an interrupted call and
        // reports what is stored here.
        if (!self->state_->failure)
            self->state_->failure = error(code, code == SocketError::ConnectTimeout
                                                    ? "Attempt to connect to host timed out"
                                                    : "Read operation timed out");
        self->state_->interrupt();
    });
}

void SocketClient::run() {
    auto& s = *state_;
    for (;;) {
        Op op;
        {
            std::unique_lock lock(s.mutex);
            s.changed.wait(lock, [&s] { return s.asked || !s.ops.empty(); });
            // An asked-for end wins over operations still in the queue, which are then not
            // performed.
            if (s.asked) break;
            op = std::move(s.ops.front());
            s.ops.pop_front();
            s.running = op.serial;
        }
        if (op.kind == Op::Connect || op.kind == Op::Read)
            armTimeout(
                op.timeout, op.serial,
                op.kind == Op::Connect ? SocketError::ConnectTimeout : SocketError::ReadTimeout);
        auto failed = s.perform(*this, op);
        std::lock_guard lock(s.mutex);
        s.running = 0;
        // After an asked-for end, what the interrupted call said does not count.
        if (failed && !s.asked) s.failure = std::move(failed);
        // Moving from an optional leaves it engaged, so failed still tests true here after its
        // error has been moved out above.
        if (failed || s.asked) break;
    }
    // Closed before the report, so the delegate hears of the disconnect when the descriptors are
    // already released.
    s.close();
    std::optional<SocketError> failure;
    {
        std::lock_guard lock(s.mutex);
        s.finished = true;
        failure = s.failure;
        s.ops.clear();
    }
    // Taken out of the state so that the socket lets go of its delegate before the loop's work
    // count drops. The call is made without the lock, and isDisconnected() already answers true
    // inside it.
    auto delegate = std::move(s.delegate);
    if (delegate) delegate->socketDidDisconnect(*this, failure);
    delegate.reset();
    s.loop.endExternalWork();
}

std::optional<SocketError> SocketClient::State::perform(SocketClient& self, const Op& op) {
    switch (op.kind) {
        case Op::Connect:
            return connect(self);
        case Op::TLS:
            return secure(self, op.tls);
        case Op::Write:
            return write(self, op);
        case Op::Read:
            return read(self, op);
    }
    return std::nullopt;
}

std::optional<SocketError> SocketClient::State::connect(SocketClient& self) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const auto service = std::to_string(port);
    if (int code = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); code != 0)
        return error(SocketError::ConnectFailed, gai_strerror(code));
    // Starts as an error so that an empty address list fails too. The loop stops at the first
    // address that connects; if none does, the error of the last one tried is returned.
    std::optional<SocketError> last = error(SocketError::ConnectFailed, "No address");
    for (auto* address = found; address; address = address->ai_next) {
        last = connectTo(*address);
        if (!last) break;
    }
    ::freeaddrinfo(found);
    if (last) return last;
    if (delegate) delegate->socketDidConnectToHost(self, host, port);
    return std::nullopt;
}

// Connects without blocking so that the wait can also watch wake, then returns the socket to
// blocking mode for the reads and writes that follow.
std::optional<SocketError> SocketClient::State::connectTo(const addrinfo& address) {
    const int handle =
        ::socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC, address.ai_protocol);
    if (handle < 0) return error(SocketError::ConnectFailed, std::strerror(errno));
    ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) | O_NONBLOCK);
    if (::connect(handle, address.ai_addr, address.ai_addrlen) != 0 && errno != EINPROGRESS) {
        // Saved first, because closing the handle may overwrite errno.
        const int code = errno;
        ::close(handle);
        return error(SocketError::ConnectFailed, std::strerror(code));
    }
    // Nothing reads the eventfd, so once written it stays readable, and any further address in the
    // list is given up at once as well.
    pollfd waits[2] = {{handle, POLLOUT, 0}, {wake, POLLIN, 0}};
    while (::poll(waits, 2, -1) < 0 && errno == EINTR) {
    }
    // A writable socket only means the attempt is over; SO_ERROR says whether it succeeded.
    int code = 0;
    socklen_t size = sizeof code;
    if (waits[1].revents)
        code = ECANCELED;
    else if (::getsockopt(handle, SOL_SOCKET, SO_ERROR, &code, &size) != 0)
        code = errno;
    if (code != 0) {
        ::close(handle);
        return error(SocketError::ConnectFailed, std::strerror(code));
    }
    ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    // Small writes go out at once instead of being held back to be merged.
    const int on = 1;
    ::setsockopt(handle, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    std::lock_guard lock(mutex);
    fd = handle;
    // An end asked for just after the poll found fd still at -1 and had nothing to shut down, so
    // it is made good here.
    if (asked) ::shutdown(fd, SHUT_RDWR);
    return std::nullopt;
}

std::optional<SocketError> SocketClient::State::secure(SocketClient& self,
                                                       const TLSSettings& settings) {
    context = SSL_CTX_new(TLS_client_method());
    if (!context) return error(SocketError::TLSFailed, sslErrorText());
    SystemTrust::shared().addTo(SSL_CTX_get_cert_store(context));
    if (auto file = Settings::shared().find("net.trustedCAFile"); file && !file->empty())
        SSL_CTX_load_verify_locations(context, file->c_str(), nullptr);
    ssl = SSL_new(context);
    if (!ssl) return error(SocketError::TLSFailed, sslErrorText());
    SSL_set_fd(ssl, fd);
    // Without a peer name the certificate is checked against the host connected to.
    const auto peer = settings.peerName.empty() ? host : settings.peerName;
    X509_VERIFY_PARAM* param = SSL_get0_param(ssl);
    // An address is matched against the certificate's IP entries and sends no server name, since
    // that TLS extension carries DNS names only.
    if (isAddressLiteral(peer)) {
        X509_VERIFY_PARAM_set1_ip_asc(param, peer.c_str());
    } else {
        SSL_set_tlsext_host_name(ssl, peer.c_str());
        X509_VERIFY_PARAM_set1_host(param, peer.c_str(), 0);
    }
    // In manual mode a failed check does not stop the handshake, but OpenSSL still records the
    // result, which is passed to the delegate below. Otherwise SSL_connect() itself fails.
    SSL_set_verify(ssl, settings.manualTrustEvaluation ? SSL_VERIFY_NONE : SSL_VERIFY_PEER,
                   nullptr);
    if (SSL_connect(ssl) != 1) return error(SocketError::TLSFailed, sslErrorText());
    if (settings.manualTrustEvaluation) {
        const SocketTrust trust(SSL_get_verify_result(ssl));
        if (delegate) {
            // Called without the lock because the completion takes it, and the default delegate
            // answers before returning. The answer may also come later from another thread.
            delegate->socketDidReceiveTrust(self, trust, [this](bool accepted) {
                std::lock_guard lock(mutex);
                trustAnswer = accepted;
                changed.notify_all();
            });
        } else {
            std::lock_guard lock(mutex);
            trustAnswer = trust.evaluate();
        }
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return asked || trustAnswer.has_value(); });
        // No answer at this point means an end was asked for; run() then drops this error.
        if (!trustAnswer || !*trustAnswer)
            return error(SocketError::TrustRefused,
                         "The server's certificate was not trusted: " + trust.description());
    }
    if (delegate) delegate->socketDidSecure(self);
    return std::nullopt;
}

std::optional<SocketError> SocketClient::State::write(SocketClient& self, const Op& op) {
    std::size_t sent = 0;
    // A call may take part of the data: if 6 of 10 bytes go out, the next round sends 4 from
    // offset 6. Empty data skips the loop and is reported as written.
    while (sent < op.data.size()) {
        const auto* from = op.data.data() + sent;
        const auto left = op.data.size() - sent;
        const long wrote = ssl ? SSL_write(ssl, from, static_cast<int>(left))
                               : ::send(fd, from, left, MSG_NOSIGNAL);
        if (wrote <= 0) {
            if (!ssl && errno == EINTR) continue;
            return error(SocketError::WriteFailed, "Write failed");
        }
        sent += static_cast<std::size_t>(wrote);
    }
    if (delegate) delegate->socketDidWriteDataWithTag(self, op.tag);
    return std::nullopt;
}

// Appends what one successful receive brings. A clean close by the peer and a receive error both
// come back as ClosedByPeer.
std::optional<SocketError> SocketClient::State::receiveMore() {
    char chunk[16384];
    for (;;) {
        const long got =
            ssl ? SSL_read(ssl, chunk, sizeof chunk) : ::recv(fd, chunk, sizeof chunk, 0);
        if (got > 0) {
            buffer.append(chunk, static_cast<std::size_t>(got));
            return std::nullopt;
        }
        if (got < 0 && !ssl && errno == EINTR) continue;
        return error(SocketError::ClosedByPeer, "Socket closed by remote peer");
    }
}

std::optional<SocketError> SocketClient::State::read(SocketClient& self, const Op& op) {
    for (;;) {
        // The buffer is searched before receiving, since one receive may bring several blocks.
        // With "ab\r\ncd" and the delimiter "\r\n", the match is at 2, the 4 bytes "ab\r\n" are
        // delivered and "cd" stays for the next read.
        const auto at = buffer.find(op.data);
        const bool within =
            op.maxLength == 0 || at == std::string::npos || at + op.data.size() <= op.maxLength;
        if (at != std::string::npos && within) {
            const auto block = buffer.substr(0, at + op.data.size());
            buffer.erase(0, block.size());
            if (delegate) delegate->socketDidReadData(self, block, op.tag);
            return std::nullopt;
        }
        // The bound includes the delimiter: that 4-byte block passes with maxLength 4 and fails
        // with 3. Without a match, a buffer that has reached the bound has no room left for the
        // delimiter.
        if (op.maxLength != 0 && (buffer.size() >= op.maxLength || !within))
            return error(SocketError::ReadMaxedOut, "Read operation reached its maximum length");
        if (auto failed = receiveMore()) return failed;
    }
}

// Needs the lock because interrupt() uses fd and wake. SSL_free() leaves the descriptor open, as
// SSL_set_fd() does not hand over ownership, so it is closed separately. Resetting each field
// makes a second call harmless.
void SocketClient::State::close() {
    std::lock_guard lock(mutex);
    if (ssl) {
        SSL_free(ssl);
        ssl = nullptr;
    }
    if (context) {
        SSL_CTX_free(context);
        context = nullptr;
    }
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
    if (wake >= 0) {
        ::close(wake);
        wake = -1;
    }
}

}  // namespace platform::net
