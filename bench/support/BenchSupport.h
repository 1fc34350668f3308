#pragma once

// Pieces shared by the benchmarks that compare our code with bare library calls in one run.

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/support/BenchWork.h"

namespace bench {

// Keeps each benchmark's real time per iteration, every run of it, so that ratios can be printed
// after the table.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.iterations > 0 && !run.error_occurred && run.run_type == Run::RT_Iteration) {
                perIteration_[run.benchmark_name()].push_back(run.real_accumulated_time /
                                                              static_cast<double>(run.iterations));
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Seconds per iteration of a benchmark's latest run, or a negative number when it did not run.
    double seconds(const std::string& name) const {
        auto it = perIteration_.find(name);
        return it == perIteration_.end() ? -1.0 : it->second.back();
    }

    // Prints "<label> A us, <baseLabel> B us: ratio A/B <suffix>" when both ran.
    void printRatio(const std::string& label, const std::string& name, const std::string& baseLabel,
                    const std::string& baseName, const std::string& suffix = "") const {
        const double a = seconds(name);
        const double b = seconds(baseName);
        if (a < 0 || b <= 0) return;
        printLine(label, a, baseLabel, b, a / b, "ratio", suffix);
    }

    // Runs the two benchmarks by turns, `rounds` times each (KIB_BENCH_ROUNDS overrides), and
    // prints the median of the rounds' ratios with the median times: a busy moment of the machine
    // then falls on both sides alike instead of on one of them.
    void printAlternatingRatio(const std::string& label, const std::string& name,
                               const std::string& baseLabel, const std::string& baseName,
                               const std::string& suffix = "", int rounds = 7) {
        rounds = roundsOf(rounds);
        std::vector<double> as, bs, ratios;
        for (int round = 0; round < rounds; ++round) {
            benchmark::RunSpecifiedBenchmarks(this, filterFor(name));
            benchmark::RunSpecifiedBenchmarks(this, filterFor(baseName));
            const double a = seconds(name), b = seconds(baseName);
            if (a < 0 || b <= 0) return;
            as.push_back(a);
            bs.push_back(b);
            ratios.push_back(a / b);
        }
        if (ratios.empty()) return;
        printLine(label, median(as), baseLabel, median(bs), median(ratios),
                  "median ratio of " + std::to_string(ratios.size()) + " alternating rounds",
                  suffix);
    }

  private:
    // Exactly the one benchmark, also when its family has other arguments.
    static std::string filterFor(const std::string& name) {
        std::string pattern = "^";
        for (const char c : name) {
            if (std::strchr(".[]{}()*+?^$|\\", c)) pattern += '\\';
            pattern += c;
        }
        return pattern + "$";
    }
    static double median(std::vector<double> values) {
        std::sort(values.begin(), values.end());
        const auto n = values.size();
        return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    }
    static void printLine(const std::string& label, double a, const std::string& baseLabel,
                          double b, double ratio, const std::string& kind,
                          const std::string& suffix) {
        std::printf("%s %.1f us, %s %.1f us: %s %.2f%s%s\n", label.c_str(), a * 1e6,
                    baseLabel.c_str(), b * 1e6, kind.c_str(), ratio, suffix.empty() ? "" : " ",
                    suffix.c_str());
    }

    std::map<std::string, std::vector<double>> perIteration_;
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
