#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace account::test {

// A plain TCP peer on a loopback address that answers each connection with scripted bytes: it
// reads the request up to its blank line, keeps its text, writes the connection's reply and
// then closes, or holds the connection open until the peer stops. Connections past the script
// get the last reply.
class ScriptedSocketPeer {
  public:
    struct Reply {
        std::string bytes;
        bool hold = false;
    };

    explicit ScriptedSocketPeer(std::vector<Reply> script, const char* host = "127.0.0.1")
        : script_(std::move(script)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        ::inet_pton(AF_INET, host, &address.sin_addr);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 8) != 0)
            return;
        socklen_t size = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~ScriptedSocketPeer() {
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        ::close(listener_);
    }

    int port() const { return port_; }
    // Replaces the script (for replies that name the peer's own port).
    void setScript(std::vector<Reply> script) {
        std::lock_guard lock(mutex_);
        script_ = std::move(script);
    }
    std::vector<std::string> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

  private:
    void serve() {
        for (std::size_t index = 0; !stopping_; ++index) {
            pollfd wait{listener_, POLLIN, 0};
            if (::poll(&wait, 1, 50) <= 0) {
                --index;
                continue;
            }
            const int connection = ::accept(listener_, nullptr, nullptr);
            if (connection < 0) return;
            Reply reply;
            {
                std::lock_guard lock(mutex_);
                if (!script_.empty()) reply = script_[std::min(index, script_.size() - 1)];
            }
            answer(connection, reply);
        }
    }
    void answer(int connection, const Reply& reply) {
        std::string request;
        char chunk[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const auto got = ::recv(connection, chunk, sizeof chunk, 0);
            if (got <= 0) break;
            request.append(chunk, static_cast<std::size_t>(got));
        }
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
        }
        ::send(connection, reply.bytes.data(), reply.bytes.size(), MSG_NOSIGNAL);
        // Held until the client leaves or the peer stops.
        while (reply.hold && !stopping_) {
            pollfd wait{connection, POLLIN, 0};
            if (::poll(&wait, 1, 50) > 0 && ::recv(connection, chunk, sizeof chunk, 0) <= 0) break;
        }
        ::close(connection);
    }

    std::vector<Reply> script_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

}  // namespace account::test
