#pragma once

#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

namespace platform::net::testing {

// A real HTTP (or HTTPS) server on 127.0.0.1 in the test process. Add routes to server(), then
// start(); the socket listens before start() returns, so requests never race the server.
class LoopbackServer {
  public:
    LoopbackServer() : server_(std::make_unique<httplib::Server>()) {}
    LoopbackServer(const std::string& certPem, const std::string& keyPem)
        : server_(std::make_unique<httplib::SSLServer>(certPem.c_str(), keyPem.c_str())),
          secure_(true) {}
    ~LoopbackServer() { stop(); }

    httplib::Server& server() { return *server_; }

    // On a free port, or on `port` when given.
    bool start(int port = 0) {
        server_->set_tcp_nodelay(true);
        // A sanitizer build's client on a loaded machine can stay silent past the library's five
        // seconds, mid-handshake too; dropping it then fails a test that is only slow.
        server_->set_read_timeout(30, 0);
        server_->set_write_timeout(30, 0);
        if (port == 0) {
            port_ = server_->bind_to_any_port("127.0.0.1");
        } else if (server_->bind_to_port("127.0.0.1", port)) {
            port_ = port;
        }
        if (port_ <= 0) return false;
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // stop() only reaches a server whose accept loop has begun.
        while (!server_->is_running()) std::this_thread::yield();
        return true;
    }

    void stop() {
        if (thread_.joinable()) {
            server_->stop();
            thread_.join();
        }
    }

    int port() const { return port_; }
    std::string url(const std::string& path, const std::string& host = "127.0.0.1") const {
        return std::string(secure_ ? "https://" : "http://") + host + ":" + std::to_string(port_) +
               path;
    }

  private:
    std::unique_ptr<httplib::Server> server_;
    bool secure_ = false;
    int port_ = 0;
    std::thread thread_;
};

// A loopback port where nothing listens: bound, never listening, so connections are refused.
class RefusingPort {
  public:
    RefusingPort();
    ~RefusingPort();
    int port() const { return port_; }
    // Frees the port for a server to take.
    void release();

  private:
    int fd_ = -1;
    int port_ = 0;
};

}  // namespace platform::net::testing
