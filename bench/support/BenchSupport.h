#pragma once

// Pieces shared by the benchmarks that compare our code with bare library calls in one run.

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace bench {

// Keeps each benchmark's real time per iteration, so that ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.iterations > 0 && !run.error_occurred) {
                perIteration_[run.benchmark_name()] =
                    run.real_accumulated_time / static_cast<double>(run.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Seconds per iteration of a benchmark, or a negative number when it did not run.
    double seconds(const std::string& name) const {
        auto it = perIteration_.find(name);
        return it == perIteration_.end() ? -1.0 : it->second;
    }

    // Prints "<label> A us, <baseLabel> B us: ratio A/B <suffix>" when both ran.
    void printRatio(const std::string& label, const std::string& name, const std::string& baseLabel,
                    const std::string& baseName, const std::string& suffix = "") const {
        const double a = seconds(name);
        const double b = seconds(baseName);
        if (a < 0 || b <= 0) return;
        std::printf("%s %.1f us, %s %.1f us: ratio %.2f%s%s\n", label.c_str(), a * 1e6,
                    baseLabel.c_str(), b * 1e6, a / b, suffix.empty() ? "" : " ", suffix.c_str());
    }

  private:
    std::map<std::string, double> perIteration_;
};

// The baseline of the round-trip benchmarks: the same JSON POST through one reused libcurl easy
// handle, with the reply parsed as JSON, as the client does.
inline void bareCurlJsonPost(benchmark::State& state, const std::string& url,
                             const std::string& body) {
    auto collect = +[](char* data, size_t size, size_t count, void* out) -> size_t {
        static_cast<std::string*>(out)->append(data, size * count);
        return size * count;
    };
    CURL* easy = curl_easy_init();
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    std::string reply;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // as the client asks
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &reply);
    for (auto _ : state) {
        reply.clear();
        if (curl_easy_perform(easy) != CURLE_OK) {
            state.SkipWithError("transfer failed");
            break;
        }
        auto parsed = nlohmann::json::parse(reply, nullptr, false);
        benchmark::DoNotOptimize(parsed);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
}

}  // namespace bench
