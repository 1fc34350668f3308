#include "demo/core/Origin.h"

#include <httplib.h>
#include <openssl/pem.h>

#include <atomic>
#include <cstdio>

#include "demo/core/LenientServer.h"
#include "demo/core/OnDemandThreadPool.h"
#include "demo/core/Site.h"

namespace demo {

struct TlsIdentity {
    std::unique_ptr<X509, decltype(&X509_free)> cert{nullptr, X509_free};
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{nullptr, EVP_PKEY_free};
};

Origin::Tls Origin::readTls(std::string certFile, std::string keyFile) {
    Tls tls{std::move(certFile), std::move(keyFile), nullptr};
    auto identity = std::make_shared<TlsIdentity>();
    if (FILE* file = std::fopen(tls.certFile.c_str(), "r")) {
        identity->cert.reset(PEM_read_X509(file, nullptr, nullptr, nullptr));
        std::fclose(file);
    }
    if (FILE* file = std::fopen(tls.keyFile.c_str(), "r")) {
        identity->key.reset(PEM_read_PrivateKey(file, nullptr, nullptr, nullptr));
        std::fclose(file);
    }
    if (identity->cert && identity->key) tls.identity = std::move(identity);
    return tls;
}

Origin::Origin(Site& site, Tls tls) : site_(site), tls_(std::move(tls)) {}

Origin::~Origin() {
    stop();
}

std::optional<std::string> Origin::makeServer() {
    if (!site_.secure()) {
        server_ = std::make_unique<LenientServer>();
        return std::nullopt;
    }
    auto server = tls_.identity ? std::make_unique<httplib::SSLServer>(tls_.identity->cert.get(),
                                                                       tls_.identity->key.get())
                                : std::make_unique<httplib::SSLServer>(tls_.certFile.c_str(),
                                                                       tls_.keyFile.c_str());
    if (!server->is_valid()) {
        return "cannot serve HTTPS with " + tls_.certFile + " and " + tls_.keyFile +
               " (run ./dev setup to make the demo CA)";
    }
    // The library's HTTPS server waits out an idle kept-alive connection before it stops, with
    // no look at the stop: five seconds by default, a pause at the end of every test whose
    // client still holds one. An idle second is as much as a client on this machine needs.
    server->set_keep_alive_timeout(1);
    server_ = std::move(server);
    return std::nullopt;
}

std::optional<std::string> Origin::bind(int port) {
    if (server_) return "already started";
    if (auto problem = makeServer()) return problem;
    std::string host(site_.host());
    // Without it a reply written in two pieces waits for the client's delayed ACK (~40 ms).
    server_->set_tcp_nodelay(true);
    // Its clients run on the same machine, often a loaded one running sanitizer builds, where a
    // client can stay silent for longer than the library's five seconds; dropping it then would
    // turn a slow test into a lost request.
    server_->set_read_timeout(30, 0);
    server_->set_write_timeout(30, 0);
    server_->set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            res.status = 500;
            res.set_content("demo server error", "text/plain");
        });
    server_->new_task_queue = [] { return new OnDemandThreadPool(CPPHTTPLIB_THREAD_POOL_COUNT); };
    site_.route(*server_);
    port_ = port == 0 ? server_->bind_to_any_port(host) : port;
    if (port_ <= 0 || (port != 0 && !server_->bind_to_port(host, port))) {
        server_.reset();
        return "cannot listen on " + host + ":" + std::to_string(port);
    }
    site_.setAddress((site_.secure() ? "https://" : "http://") + host + ":" +
                     std::to_string(port_));
    return std::nullopt;
}

void Origin::serve() {
    if (!server_ || thread_.joinable()) return;
    ended_ = std::make_shared<std::atomic<bool>>(false);
    thread_ = std::thread([server = server_.get(), ended = ended_] {
        server->listen_after_bind();
        ended->store(true);
    });
}

void Origin::halt() {
    if (!server_ || !thread_.joinable()) return;
    // A server stopped before its thread runs would start serving after it.
    while (!server_->is_running() && !ended_->load()) std::this_thread::yield();
    server_->stop();
}

void Origin::stop() {
    if (!server_) return;
    halt();
    if (thread_.joinable()) thread_.join();
    server_.reset();
    site_.setAddress("");
}

}  // namespace demo
