/*
 * Serves kept-alive HTTP connections through a stream that rewrites the request line before the
 * library parses it. For an accepted socket, process_and_close_socket makes one stream, waits for
 * a request, rearms the stream with beginRequest and hands it to process_request. The stream's
 * first read takes in the whole request line, escapes it and holds it in pending_ with whatever
 * came after it; later reads empty pending_ before they turn to the socket.
 */
#include "demo/core/LenientServer.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace demo {

namespace {

// True also when poll reports an error or hang-up, which the next recv or send then meets. A
// signal restarts the wait with the full time.
bool waitFor(socket_t sock, short events, int millis) {
    pollfd fd{sock, events, 0};
    int ready;
    do {
        ready = ::poll(&fd, 1, millis);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

void addressOf(socket_t sock, bool peer, std::string& ip, int& port) {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    auto* raw = reinterpret_cast<sockaddr*>(&addr);
    if ((peer ? ::getpeername(sock, raw, &len) : ::getsockname(sock, raw, &len)) != 0) return;
    char host[NI_MAXHOST];
    char service[NI_MAXSERV];
    if (::getnameinfo(raw, len, host, sizeof host, service, sizeof service,
                      NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = host;
        port = std::atoi(service);
    }
}

// The connection as the server reads it, with each request line passed through
// escapeExtraQuestionMarks before the server sees it.
class RequestLineStream final : public httplib::Stream {
  public:
    RequestLineStream(socket_t sock, int readMillis, int writeMillis)
        : sock_(sock), readMillis_(readMillis), writeMillis_(writeMillis) {}

    void beginRequest() { lineRead_ = false; }

    bool is_readable() const override {
        // Bytes already in pending_ have left the socket, so poll alone would miss them.
        return !pending_.empty() || waitFor(sock_, POLLIN, readMillis_);
    }
    bool is_writable() const override { return waitFor(sock_, POLLOUT, writeMillis_); }

    ssize_t read(char* ptr, size_t size) override {
        if (!lineRead_ && !readRequestLine()) return -1;
        if (!pending_.empty()) {
            size_t n = std::min(size, pending_.size());
            pending_.copy(ptr, n);
            pending_.erase(0, n);
            return static_cast<ssize_t>(n);
        }
        return receive(ptr, size);
    }
    ssize_t write(const char* ptr, size_t size) override {
        if (!is_writable()) return -1;
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE,
        // which by default ends the process.
        return ::send(sock_, ptr, size, MSG_NOSIGNAL);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        addressOf(sock_, true, ip, port);
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        addressOf(sock_, false, ip, port);
    }
    socket_t socket() const override { return sock_; }

  private:
    static constexpr size_t maxLine = 16 * 1024;

    ssize_t receive(char* ptr, size_t size) {
        if (!waitFor(sock_, POLLIN, readMillis_)) return -1;
        ssize_t n;
        do {
            n = ::recv(sock_, ptr, size, 0);
        } while (n < 0 && errno == EINTR);
        return n;
    }

    bool readRequestLine() {
        lineRead_ = true;
        std::string line;
        char chunk[512];
        size_t end;
        while ((end = line.find('\n')) == std::string::npos) {
            // Checked before each receive, so a line can outgrow maxLine by at most one chunk.
            if (line.size() > maxLine) return false;
            ssize_t n = receive(chunk, sizeof chunk);
            if (n <= 0) {
                // The connection ended, failed or timed out mid-line: what came is passed on
                // unescaped, and with nothing received the read fails.
                pending_ = line;
                return !line.empty();
            }
            line.append(chunk, static_cast<size_t>(n));
        }
        // The last chunk may hold header and body bytes too; only the part before the newline is
        // rewritten.
        pending_ = escapeExtraQuestionMarks(line.substr(0, end)) + line.substr(end);
        return true;
    }

    socket_t sock_;
    int readMillis_;
    int writeMillis_;
    bool lineRead_ = false;
    std::string pending_;
};

}  // namespace

std::string escapeExtraQuestionMarks(std::string requestLine) {
    auto targetStart = requestLine.find(' ');
    if (targetStart == std::string::npos) return requestLine;
    auto targetEnd = requestLine.find(' ', targetStart + 1);
    if (targetEnd == std::string::npos) targetEnd = requestLine.size();
    auto first = requestLine.find('?', targetStart);
    if (first == std::string::npos || first > targetEnd) return requestLine;
    std::string out = requestLine.substr(0, first + 1);
    // For "GET /a?b?c=1 HTTP/1.1" the target ends at 12 and first is 6, so only the "?" at 8
    // changes, giving "GET /a?b%3Fc=1 HTTP/1.1".
    for (size_t i = first + 1; i < requestLine.size(); ++i) {
        if (i < targetEnd && requestLine[i] == '?') {
            out += "%3F";
        } else {
            out += requestLine[i];
        }
    }
    return out;
}

bool LenientServer::waitForNextRequest(socket_t sock) const {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
    while (svr_sock_ != INVALID_SOCKET) {
        // Waiting in slices of 10 ms lets the loop notice soon that svr_sock_ was invalidated,
        // instead of sitting out the whole keep-alive time.
        if (waitFor(sock, POLLIN, 10)) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
    }
    return false;
}

bool LenientServer::process_and_close_socket(socket_t sock) {
    auto millis = [](time_t sec, time_t usec) {
        return static_cast<int>(sec * 1000 + usec / 1000);
    };
    RequestLineStream stream(sock, millis(read_timeout_sec_, read_timeout_usec_),
                             millis(write_timeout_sec_, write_timeout_usec_));
    bool ok = false;
    for (size_t left = keep_alive_max_count_; left > 0 && waitForNextRequest(sock); --left) {
        stream.beginRequest();
        bool closed = false;
        // With left == 1 this is the last request the connection may carry, and the library is
        // told to close after it.
        ok = process_request(stream, left == 1, closed, nullptr);
        if (!ok || closed) break;
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
}

}  // namespace demo
