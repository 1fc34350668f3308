// One gateway call end to end on loopback, through the in-process demo gateway: sign, compact
// JSON, POST, envelope parse and the callback on the main loop, against a bare libcurl POST of
// the same bytes to the same address over one kept connection, in the same run. Between the two,
// the same POST through the HTTP client alone, so that the ratios printed after the table tell
// the gateway layer's share from the client's. Also how many signs and envelope parses a second
// the gateway client does.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdio>
#include <map>
#include <memory>

#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "app/gateway/OrvUserDefault.h"
#include "app/gateway/model/KeyValueModel.h"
#include "app/gateway/model/OrvData.h"
#include "bench/support/BenchSupport.h"
#include "demo/core/DemoServer.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/JsonText.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Settings.h"
#include "platform/net/HTTPClient.h"

namespace {

using platform::RunLoop;

constexpr const char* kService = "kib.class.list_nocount";

// The outer braces make an array and not an object, since the first element is a plain string: the
// id, then an object with the paging values. total_size is an explicit null.
nlohmann::json payload() {
    return {"10001", {{"page_size", 20}, {"current_page", 1}, {"total_size", nullptr}}};
}

// The demo gateway and a signed-in session, made once for the whole run.
class Bed {
  public:
    // The order matters here. The temporary sandbox is put in place before the settings are
    // touched, the keys are set before the demo's configuration is read from the same settings,
    // and the addresses are written after the server has started. The session key is asked for
    // last, once the user id is set.
    Bed() {
        platform::Sandbox::setCurrent(platform::Sandbox::makeTemporary());
        auto& settings = platform::Settings::shared();
        settings.set("gateway.appKey", "b3nchK3y");
        settings.set("gateway.appId", "60001");
        settings.set("resource.domain", "benchdomain");
        auto config = demo::DemoConfig::fromSettings(settings);
        server_ = std::make_unique<demo::DemoServer>(std::move(config));
        // start() hands back a problem text on failure. The constructor then leaves before asking
        // for a session key, and the benchmarks that check ready() report an error instead of
        // timing calls to a server that is not there.
        if (auto problem = server_->start()) {
            std::fprintf(stderr, "demo: %s\n", problem->c_str());
            return;
        }
        server_->writeAddresses(settings);
        OrvUserDefault::sharedUserDefault()->setUserId("10001");
        engine()->updateSessionKey();
        // Lets the outcome of the key update arrive before a benchmark asks ready().
        RunLoop::main().runUntilIdle();
    }
    ~Bed() { server_->stop(); }

    static std::shared_ptr<OrvHTTPEngine> engine() {
        return KibHTTPEngine::sharedEngine()->engine();
    }
    bool ready() const { return OrvUserDefault::sharedUserDefault()->sessionKey().has_value(); }

  private:
    std::unique_ptr<demo::DemoServer> server_;
};

// Made on the first call, which comes from a running benchmark and so after main() has set up
// libcurl. The later benchmarks share the same server and session.
Bed& bed() {
    static Bed b;
    return b;
}

void BM_GatewayCookedRoundTrip(benchmark::State& state) {
    if (!bed().ready()) return state.SkipWithError("no session key");
    auto engine = Bed::engine();
    const auto body = payload();
    std::size_t answered = 0;
    for (auto _ : state) {
        engine->requestWithDestinationTarget_cooked(
            "60001", kService, body,
            [&](const OrvHTTPEngine::Request&, const std::shared_ptr<OrvDataBody>& b) {
                // A reply without a body is not counted, so the check after the loop catches it.
                answered += b ? 1 : 0;
            },
            nullptr);
        // Runs the main loop until the callback is done, so one call is finished before the next
        // begins and calls never overlap.
        RunLoop::main().runUntilIdle();
    }
    // A single missing reply turns the whole result into an error, because calls that fail quickly
    // would otherwise look like fast ones.
    if (answered != static_cast<std::size_t>(state.iterations())) state.SkipWithError("no reply");
}
// Wall time is what counts: a large part of a round trip is spent waiting for the socket, which
// the CPU time of this thread would not show.
BENCHMARK(BM_GatewayCookedRoundTrip)->UseRealTime();

void BM_HTTPClientSamePost(benchmark::State& state) {
    if (!bed().ready()) return state.SkipWithError("no session key");
    // The body text and the signed address are made once, outside the loop. Signing and writing
    // the JSON therefore count in the gateway's figure and not in this one.
    const std::string text = platform::Json::dump(payload());
    const std::string url =
        Bed::engine()->requestUrlWithDestinationTarget("60001", kService, payload());
    auto& client = *Bed::engine()->networkEngine();
    std::size_t answered = 0;
    for (auto _ : state) {
        auto request = client.operation(url, {}, "POST");
        // The encoder ignores the request's parameters and returns the prepared text, so the
        // client sends exactly the bytes that the bare libcurl call is given.
        request->setCustomBodyEncoder([&](const auto&) { return text; }, "application/json");
        // Asking for responseJSON() makes a reply count only if it has a JSON form, not merely
        // because the request ended.
        request->addCompletionHandler(
            [&](const OrvHTTPEngine::Request& done) { answered += done->responseJSON() ? 1 : 0; });
        client.enqueue(request);
        RunLoop::main().runUntilIdle();
    }
    if (answered != static_cast<std::size_t>(state.iterations())) state.SkipWithError("no reply");
}
BENCHMARK(BM_HTTPClientSamePost)->UseRealTime();

void BM_BareCurlSamePost(benchmark::State& state) {
    if (!bed().ready()) return state.SkipWithError("no session key");
    bench::bareCurlJsonPost(
        state, Bed::engine()->requestUrlWithDestinationTarget("60001", kService, payload()),
        platform::Json::dump(payload()));
}
BENCHMARK(BM_BareCurlSamePost)->UseRealTime();

// Times the making of the address alone, with the same service and body as the round trip but
// without sending a request.
void BM_SignedAddress(benchmark::State& state) {
    if (!bed().ready()) return state.SkipWithError("no session key");
    auto engine = Bed::engine();
    const auto body = payload();
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine->requestUrlWithDestinationTarget("60001", kService, body));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SignedAddress);

void BM_EnvelopeParse(benchmark::State& state) {
    // Twenty items, as many as the page_size that payload() asks for, so the envelope is about the
    // size of a full page of a short list.
    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < 20; ++i) {
        items.push_back({{"class_id", "c" + std::to_string(i)}, {"class_name", "培训班"}});
    }
    const std::string text = platform::Json::dump(
        {{"header",
          {{"messageId", "m1"},
           {"timestamp", 1700000000000},
           {"destination", {{"source", 60001}, {"target", 60001}, {"service", kService}}},
           {"message_code", 10000},
           {"description", "成功"}}},
         {"body", {{"payload", {{"items", items}}}}}});
    for (auto _ : state) {
        // Covers both steps, from text to JSON and from JSON to model. A text that does not parse
        // would give a null JSON value here and not an exception.
        auto data = makeModel<OrvData>(platform::JsonText::parse(text).value_or(nullptr));
        benchmark::DoNotOptimize(data->header());
    }
    state.SetItemsProcessed(state.iterations());
    // Adds a rate in bytes beside the one in envelopes, based on the UTF-8 length of the text.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_EnvelopeParse);

}  // namespace

int main(int argc, char** argv) {
    // Comes before everything else because libcurl's global setup should run before other threads
    // use the library; the demo server and the clients are started later, from the benchmarks.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Google Benchmark adds "/real_time" to the name of a benchmark registered with UseRealTime(),
    // so the lookup needs the suffix.
    reporter.printAlternatingRatio("gateway call", "BM_GatewayCookedRoundTrip/real_time",
                                   "bare libcurl", "BM_BareCurlSamePost/real_time",
                                   "per POST (goal <= 1.25)");
    // Sets the gateway call against its own HTTP client, which leaves the share of signing, JSON
    // writing and envelope handling. No goal is attached to this ratio.
    reporter.printAlternatingRatio("gateway call", "BM_GatewayCookedRoundTrip/real_time",
                                   "the same POST through the HTTP client alone",
                                   "BM_HTTPClientSamePost/real_time");
    benchmark::Shutdown();
    curl_global_cleanup();
    return 0;
}
