// What the HTTP client adds to a loopback POST: the same ~1 KB JSON body sent (a) through
// HTTPClient, with the completion run on the main loop, and (b) with a bare libcurl easy handle
// that keeps its connection. Both against one in-process server; the ratio is printed at the end.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <cstdio>
#include <map>
#include <thread>

#include "bench/support/BenchSupport.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HTTPClient.h"
#include "platform/net/HTTPOperation.h"

namespace {

using platform::RunLoop;
using platform::net::HTTPClient;
using platform::net::HTTPOperation;
using platform::net::HTTPParameters;

std::string payloadText() {
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; items.dump().size() < 1000; ++i) {
        items.push_back({{"id", i}, {"name", "课程" + std::to_string(i)}, {"score", 90.5}});
    }
    return items.dump();
}

class Server {
  public:
    Server() {
        // Without it, small replies written in two pieces wait for the peer's delayed ACK.
        server_.set_tcp_nodelay(true);
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(R"({"header":{"message_code":10000},"size":)" +
                                std::to_string(req.body.size()) + "}",
                            // A type the server does not compress, so that the numbers show the
                            // clients and not zlib.
                            "application/octet-stream");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() only reaches a server whose accept loop has begun.
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~Server() {
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/echo"; }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

Server& server() {
    static Server s;
    return s;
}

const std::string& body() {
    static const std::string text = payloadText();
    return text;
}

void BM_HTTPClientPost(benchmark::State& state) {
    HTTPClient client;
    const std::string url = server().url();
    std::size_t replies = 0;
    for (auto _ : state) {
        auto op = client.operation(url, {{"postBody", body()}}, "POST");
        op->setCustomBodyEncoder(
            [](const HTTPParameters& p) { return p.find("postBody")->get<std::string>(); },
            "application/json");
        op->addCompletionHandler(
            [&](const HTTPOperation::Ptr& o) { replies += o->responseJSON().has_value() ? 1 : 0; });
        client.enqueue(op);
        RunLoop::main().runUntilIdle();
    }
    if (replies != static_cast<std::size_t>(state.iterations())) state.SkipWithError("no reply");
}
BENCHMARK(BM_HTTPClientPost)->UseRealTime();

void BM_BareCurlPost(benchmark::State& state) {
    bench::bareCurlJsonPost(state, server().url(), body());
}
BENCHMARK(BM_BareCurlPost)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printAlternatingRatio("HTTPClient", "BM_HTTPClientPost/real_time", "bare libcurl",
                                   "BM_BareCurlPost/real_time", "per POST");
    benchmark::Shutdown();
    curl_global_cleanup();
    return 0;
}
