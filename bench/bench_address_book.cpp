// The class address book over a class of 10,000: arranging it in region order (keys on the
// main loop, the sort on the background queue, the hand-back) against one plain function that
// computes the same keys and stable-sorts them on the calling thread; and the search's name
// filter against a plain lower-case-and-find loop. Goal <= 1.25 for both.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "app/gateway/model/KibUser.h"
#include "app/people/addressbook/WyxAlumniArrangement.h"
#include "app/people/addressbook/WyxAlumniSearchResultController.h"
#include "app/people/addressbook/WyxAlumniSortKey.h"
#include "bench/support/BenchSupport.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"

namespace {

using Users = std::vector<std::shared_ptr<KibUser>>;

// Chinese and Latin spellings are mixed, and one province and one city are empty, so that the key
// building meets all three kinds of text. The tables hold eight entries each, which the % 8 in
// members() relies on.
const char* const kProvinces[] = {"北京", "广东", "湖南", "上海", "Zhejiang", "", "四川", "江苏"};
const char* const kCities[] = {"北京", "深圳", "长沙", "Shanghai", "杭州", "成都", "", "南京"};
const char* const kFamilies[] = {"张", "李", "王", "赵", "陈", "Li ", "Zhang ", "刘"};
const char* const kGiven[] = {"三", "雷", "Lily", "伟", "芳", "Lei", "敏", "Shan"};

// Built on the first call and shared by the four benchmarks. Each one fetches the list before its
// timed loop, so making the models is not part of the figures.
const Users& members() {
    static const Users made = [] {
        Users users;
        for (std::size_t i = 0; i < 10000; ++i) {
            // User 9 becomes 李雷9 from 江苏 and 成都: family 9 % 8 = 1, given name 9 / 8 = 1, province
            // 63 % 8 = 7, city 45 % 8 = 5. Province and city both depend on i % 8 alone, so there
            // are just eight regions of 1,250 members each, and the sort meets many equal keys.
            nlohmann::json record = {{"userId", std::to_string(20000 + i)},
                                     {"name", std::string(kFamilies[i % 8]) + kGiven[(i / 8) % 8] +
                                                  std::to_string(i % 97)},
                                     {"province", kProvinces[(i * 7) % 8]},
                                     {"city", kCities[(i * 5) % 8]},
                                     {"companyName", "公司" + std::to_string(i % 50)}};
            users.push_back(makeModel<KibUser>(record));
        }
        return users;
    }();
    return made;
}

void BM_ArrangeByRegion(benchmark::State& state) {
    const auto& users = members();
    WyxAlumniArrangement arrangement;
    for (auto _ : state) {
        // A fresh list for each round, because its being empty is the sign that the result has not
        // come back yet. This works as long as members() is not empty; an empty result would keep
        // the wait below going for ever. The callback writes to this local by reference, so the
        // round must not end before it has run.
        Users sorted;
        arrangement.arrange(users, WyxAlumniSortKey::kRegion,
                            [&sorted](Users result) { sorted = std::move(result); });
        while (sorted.empty()) platform::RunLoop::main().runUntilIdle(10);
        benchmark::DoNotOptimize(sorted.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(users.size()));
}
BENCHMARK(BM_ArrangeByRegion)->Unit(benchmark::kMillisecond);

// A value without a text form becomes an empty string, so such a member still gets a key and a
// place in the order.
std::string text(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

void BM_KeysAndStableSortHere(benchmark::State& state) {
    const auto& users = members();
    for (auto _ : state) {
        struct Keyed {
            std::string first, second;
            std::shared_ptr<KibUser> user;
        };
        // The two keys are worked out once per member before the sort. Computing them inside the
        // comparison would repeat the work many times over and make the baseline slower than it
        // needs to be.
        std::vector<Keyed> keyed;
        keyed.reserve(users.size());
        for (const auto& user : users) {
            keyed.push_back({WyxAlumniSortKey::initialsKey(text(user->province())),
                             WyxAlumniSortKey::initialsKey(text(user->city())), user});
        }
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            // The province key decides, and the city key only breaks ties. Members equal in both
            // compare as not less either way, so the stable sort leaves them in their order in
            // members().
            return a.first != b.first ? a.first < b.first : a.second < b.second;
        });
        benchmark::DoNotOptimize(keyed.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(users.size()));
}
BENCHMARK(BM_KeysAndStableSortHere)->Unit(benchmark::kMillisecond);

void BM_NameFilter(benchmark::State& state) {
    const auto& users = members();
    for (auto _ : state) {
        benchmark::DoNotOptimize(WyxAlumniSearchResultController::matching(users, "Li"));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(users.size()));
}
BENCHMARK(BM_NameFilter)->Unit(benchmark::kMicrosecond);

void BM_LowerCaseAndFind(benchmark::State& state) {
    const auto& users = members();
    for (auto _ : state) {
        Users found;
        for (const auto& user : users) {
            std::string name = text(user->name());
            // The unsigned char parameter matters: the UTF-8 bytes of the Chinese names can be
            // negative as plain char, and std::tolower is undefined for negative values other than
            // EOF.
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            // The needle is the lower-case form of the "Li" given to matching() above; change the
            // two together. It is found in the family name "Li " and the given name "Lily", which
            // makes 8 + 8 − 1 = 15 of the 64 name pairs.
            if (name.find("li") != std::string::npos) found.push_back(user);
        }
        benchmark::DoNotOptimize(found.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(users.size()));
}
BENCHMARK(BM_LowerCaseAndFind)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The benchmarks are looked up by their registered names, so renaming a function means
    // changing the string here too.
    reporter.printAlternatingRatio("10,000 members arranged in region order", "BM_ArrangeByRegion",
                                   "the same keys stable-sorted here", "BM_KeysAndStableSortHere",
                                   "(goal <= 1.25)");
    reporter.printAlternatingRatio("the name filter over 10,000 members", "BM_NameFilter",
                                   "a plain lower-case-and-find loop", "BM_LowerCaseAndFind",
                                   "(goal <= 1.25)");
    platform::SharedInstances::resetAll();
    benchmark::Shutdown();
    return 0;
}
