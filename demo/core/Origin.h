#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace demo {

class Site;

// Runs one site on its own server thread: plain HTTP, or HTTPS with the demo certificate.
class Origin {
  public:
    struct Tls {
        std::string certFile;
        std::string keyFile;
    };

    Origin(Site& site, Tls tls);
    ~Origin();
    Origin(const Origin&) = delete;
    Origin& operator=(const Origin&) = delete;

    // Port 0 picks a free one. Nothing when listening, else why not.
    std::optional<std::string> start(int port);
    // start() in two halves, so that many origins start their threads at once: launch binds and
    // starts the server thread, awaitListening waits until it listens.
    std::optional<std::string> launch(int port);
    std::optional<std::string> awaitListening();
    void stop();
    int port() const { return port_; }
    Site& site() { return site_; }

  private:
    std::optional<std::string> makeServer();

    Site& site_;
    Tls tls_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::shared_ptr<std::atomic<bool>> ended_;
    int port_ = 0;
};

}  // namespace demo
