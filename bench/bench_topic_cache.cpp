// The topic cache against bare SQLite C calls doing the same work the same way: 200 circles'
// lists opened (a row inserted, its cached page read back) and left (the first page of 20
// topics archived and written back), each operation on a connection of its own, then each
// circle opened again and its page read back. The bare calls run the same statements on the
// same archive bytes, made from and read back into the same models, so the ratio (a counter,
// the label and a line before the table) is the cache's cost over SQLite's; a second line
// compares with the statements alone. Also, for information, what opening the file for every
// operation costs against one kept connection.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/community/KibClassDataBase.h"
#include "app/community/cache/KibTopicArchive.h"
#include "app/community/model/ZoneTopic.h"
#include "app/session/UserDefault.h"
#include "bench/support/BenchUserSandbox.h"
#include "bench/support/BenchWork.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/SqliteDatabase.h"
#include "platform/foundation/ThreadCpuTime.h"

namespace {

// A tenth of the circles in the smoke run: each pass syncs the file for every write.
const int kCircles = bench::workOf(200, 20);
constexpr int kPage = 20;

const char* const kCreate =
    "create table if not exists topics (courseId text primary key, topics blob)";
const char* const kInsert = "insert into topics(courseId) values(?)";
const char* const kSelect = "select * from topics where courseId = ?";
const char* const kUpdate = "update topics set topics = ? where courseId = ?";

std::string circleId(int circle) {
    return "c-" + std::to_string(circle);
}

KibClassDataBase::Topics pageOf(int circle) {
    KibClassDataBase::Topics page;
    for (int t = 0; t < kPage; ++t) {
        const auto id = std::to_string(circle) + "-" + std::to_string(t);
        page.push_back(makeModel<ZoneTopic>(nlohmann::json{
            {"topicId", "t-" + id},
            {"content", "周末的拓展训练照片，大家看看，第" + id + "条"},
            {"voteCount", t},
            {"reviewCount", "3"},
            {"createdTime", 1474345678000LL + t},
            {"creator", {{"userId", "u-7"}, {"name", "李明"}, {"roleName", "学员"}}},
            {"attachments",
             {{{"attachmentType", "image"}, {"resourceId", "r-" + id}, {"desc", "640_480"}}}},
            {"topicTitle", "拓展训练"}}));
    }
    return page;
}

std::vector<KibClassDataBase::Topics> pages() {
    std::vector<KibClassDataBase::Topics> out;
    for (int c = 0; c < kCircles; ++c) out.push_back(pageOf(c));
    return out;
}

struct Pass {
    double wall = 0, cpu = 0;
    bool ok = true;
};

// Wall time and this thread's processor time, the set-up of each pass left out.
class Stopwatch {
  public:
    Stopwatch() : wall_(std::chrono::steady_clock::now()), cpu_(platform::threadCpuSeconds()) {}
    Pass stop(bool ok) const {
        return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count(),
                platform::threadCpuSeconds() - cpu_, ok};
    }

  private:
    std::chrono::steady_clock::time_point wall_;
    double cpu_;
};

// Each circle's list opened (its row made sure of, its cached page read) and left (its first
// page written back), then each opened again and its page read back.
Pass cachePass(const std::vector<KibClassDataBase::Topics>& lists) {
    UserDefault::sharedUser()->setUserId(bench::userSandbox().freshUser());
    auto& cache = *KibClassDataBase::sharedDatabase();
    cache.dbPath();  // the file is set up once per user, not per operation
    const Stopwatch watch;
    bool ok = true;
    std::size_t read = 0;
    for (int c = 0; c < kCircles; ++c) {
        cache.insertCourseWithCourseId(circleId(c));
        ok = !cache.getCourseWithCourseId(circleId(c)) && ok;
        ok = cache.updateCourseId(circleId(c), lists[c]) && ok;
    }
    for (int c = 0; c < kCircles; ++c) {
        cache.insertCourseWithCourseId(circleId(c));
        read += cache.getCourseWithCourseId(circleId(c)).value_or(lists[0]).size();
    }
    return watch.stop(ok && read == static_cast<std::size_t>(kCircles) * kPage);
}

sqlite3* openBare(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 2000);
    return db;
}

void bindText(sqlite3_stmt* s, int i, const std::string& text) {
    sqlite3_bind_text(s, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// One statement on its own connection, as the cache runs each.
bool insertBare(sqlite3* db, const std::string& key) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, kInsert, -1, &s, nullptr);
    bindText(s, 1, key);
    const bool ok = sqlite3_step(s) == SQLITE_DONE;
    sqlite3_finalize(s);
    return ok;
}

// The archive text of the row; empty when there is none.
std::string selectBare(sqlite3* db, const std::string& key) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, kSelect, -1, &s, nullptr);
    bindText(s, 1, key);
    std::string archive;
    if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 1) != SQLITE_NULL) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, 1));
        archive.assign(bytes, static_cast<std::size_t>(sqlite3_column_bytes(s, 1)));
    }
    sqlite3_finalize(s);
    return archive;
}

bool updateBare(sqlite3* db, const std::string& key, const std::string& archive) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, kUpdate, -1, &s, nullptr);
    sqlite3_bind_blob(s, 1, archive.data(), static_cast<int>(archive.size()), SQLITE_TRANSIENT);
    bindText(s, 2, key);
    const bool ok = sqlite3_step(s) == SQLITE_DONE;
    sqlite3_finalize(s);
    return ok;
}

// Opening the file for each statement, or on one connection kept for all of them.
class Connections {
  public:
    Connections(std::string path, bool kept)
        : path_(std::move(path)), kept_(kept ? openBare(path_) : nullptr) {}
    ~Connections() { sqlite3_close(kept_); }
    template <class Statement>
    auto run(Statement statement) {
        if (kept_) return statement(kept_);
        sqlite3* db = openBare(path_);
        auto result = statement(db);
        sqlite3_close(db);
        return result;
    }

  private:
    std::string path_;
    sqlite3* kept_;
};

std::string freshBareFile() {
    const auto folder = bench::userSandbox().box->documents() / bench::userSandbox().freshUser();
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "topics.sqlite").string();
    platform::SqliteDatabase::open(path)->exec(kCreate);
    return path;
}

// The same statements and archive bytes as the cache, each on a connection of its own; the
// archive is made from the models and read back into them as the cache does, unless
// `withModels` is false (then the archives are made beforehand and only their bytes move).
Pass barePass(const std::vector<KibClassDataBase::Topics>& lists,
              const std::vector<std::string>& archives, bool withModels) {
    Connections db(freshBareFile(), false);
    const Stopwatch watch;
    bool ok = true;
    std::size_t read = 0;
    for (int c = 0; c < kCircles; ++c) {
        const auto key = circleId(c);
        db.run([&](sqlite3* d) { return insertBare(d, key); });
        ok = db.run([&](sqlite3* d) { return selectBare(d, key); }).empty() && ok;
        const auto archive = withModels ? KibTopicArchive::archivedText(lists[c]) : archives[c];
        ok = db.run([&](sqlite3* d) { return updateBare(d, key, archive); }) && ok;
    }
    for (int c = 0; c < kCircles; ++c) {
        const auto key = circleId(c);
        db.run([&](sqlite3* d) { return insertBare(d, key); });
        const auto archive = db.run([&](sqlite3* d) { return selectBare(d, key); });
        read += withModels ? KibTopicArchive::unarchive(archive).value_or(lists[0]).size()
                           : archive.size() / archives[c].size() * kPage;
    }
    return watch.stop(ok && read == static_cast<std::size_t>(kCircles) * kPage);
}

struct Best {
    double wall = 1e9, cpu = 1e9;
    void keep(const Pass& pass) {
        wall = std::min(wall, pass.wall);
        cpu = std::min(cpu, pass.cpu);
    }
};

// The cache and the bare calls take turns, their order swapped each round, and each keeps its
// best round: other work on the machine (and the file system's syncs, most of the wall time)
// then weighs on both alike.
void BM_CacheAgainstBareSqlite(benchmark::State& state) {
    const int kRounds = bench::roundsOf(3);
    const auto lists = pages();
    std::vector<std::string> archives;
    for (const auto& list : lists) archives.push_back(KibTopicArchive::archivedText(list));
    Best cache, bare, statements;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            std::vector<std::function<void()>> turns = {
                [&] {
                    auto pass = cachePass(lists);
                    if (!pass.ok) state.SkipWithError("cache pass failed");
                    cache.keep(pass);
                },
                [&] {
                    auto pass = barePass(lists, archives, true);
                    if (!pass.ok) state.SkipWithError("bare pass failed");
                    bare.keep(pass);
                },
                [&] { statements.keep(barePass(lists, archives, false)); }};
            if (round % 2) std::reverse(turns.begin(), turns.end());
            for (auto& turn : turns) turn();
        }
    }
    state.counters["cache_ms"] = cache.wall * 1e3;
    state.counters["bare_ms"] = bare.wall * 1e3;
    state.counters["ratio"] = cache.wall / bare.wall;
    state.counters["cpu_ratio"] = cache.cpu / bare.cpu;
    state.counters["statements_ms"] = statements.wall * 1e3;
    char label[64];
    std::snprintf(label, sizeof label, "ratio %.2f (goal <= 1.3)", cache.wall / bare.wall);
    state.SetLabel(label);
    std::printf(
        "%d circles' first pages written and read back (best of %d): cache %.1f ms, bare SQLite "
        "%.1f ms, ratio %.2f (goal <= 1.3); processor time %.1f ms against %.1f ms, ratio %.2f\n"
        "against the bare statements alone, the archives made beforehand: %.1f ms, ratio %.2f; "
        "processor time %.1f ms, ratio %.2f\n",
        kCircles, kRounds, cache.wall * 1e3, bare.wall * 1e3, cache.wall / bare.wall,
        cache.cpu * 1e3, bare.cpu * 1e3, cache.cpu / bare.cpu, statements.wall * 1e3,
        cache.wall / statements.wall, statements.cpu * 1e3, cache.cpu / statements.cpu);
}
BENCHMARK(BM_CacheAgainstBareSqlite)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// For information: what the connection of each operation costs, on the 200 reads of a circle's
// page (the writes' time is mostly the file system's sync, whichever connection runs them).
const std::string& filledFile() {
    static const std::string path = [] {
        auto file = freshBareFile();
        Connections db(file, true);
        for (int c = 0; c < kCircles; ++c) {
            const auto key = circleId(c);
            const auto archive = KibTopicArchive::archivedText(pageOf(c));
            db.run([&](sqlite3* d) { return insertBare(d, key) && updateBare(d, key, archive); });
        }
        return file;
    }();
    return path;
}

void readEveryPage(benchmark::State& state, bool kept) {
    Connections db(filledFile(), kept);
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (int c = 0; c < kCircles; ++c) {
            bytes += db.run([&](sqlite3* d) { return selectBare(d, circleId(c)); }).size();
        }
        if (bytes == 0) state.SkipWithError("pages missing");
        benchmark::DoNotOptimize(bytes);
    }
}

void BM_ReadsOpeningTheFile(benchmark::State& state) {
    readEveryPage(state, false);
}
BENCHMARK(BM_ReadsOpeningTheFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadsOnAKeptConnection(benchmark::State& state) {
    readEveryPage(state, true);
}
BENCHMARK(BM_ReadsOnAKeptConnection)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each run's wall and processor time per iteration. The wall time holds the file system's
// syncs of every write, which a loaded machine stretches; the processor time is the code's own.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    struct Times {
        double real = 0, cpu = 0;
    };
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.iterations > 0 && !run.error_occurred) {
                const auto n = static_cast<double>(run.iterations);
                times[run.benchmark_name()] = {run.real_accumulated_time / n,
                                               run.cpu_accumulated_time / n};
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, Times> times;
};

void printRatio(const std::map<std::string, RatioReporter::Times>& times, const char* over,
                const char* under, const char* text) {
    auto a = times.find(over);
    auto b = times.find(under);
    if (a == times.end() || b == times.end() || b->second.real <= 0 || b->second.cpu <= 0) return;
    std::printf(text, a->second.real * 1e3, b->second.real * 1e3, a->second.real / b->second.real,
                a->second.cpu * 1e3, b->second.cpu * 1e3, a->second.cpu / b->second.cpu);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio(
        reporter.times, "BM_CacheWriteAndReadFirstPages", "BM_BareSqliteSameWork",
        "200 circles' first pages written and read back: cache %.1f ms, bare SQLite %.1f ms, "
        "ratio %.2f; processor time %.1f ms against %.1f ms, ratio %.2f (goal <= 1.3)\n");
    printRatio(
        reporter.times, "BM_CacheWriteAndReadFirstPages", "BM_BareStatementsOpeningTheFile",
        "against the bare statements alone, the archive made once beforehand: cache %.1f "
        "ms, bare %.1f ms, ratio %.2f; processor time %.1f ms against %.1f ms, ratio %.2f\n");
    printRatio(
        reporter.times, "BM_CacheWriteAndReadFirstPages/iterations:3/real_time",
        "BM_BareSqliteSameWork/iterations:3/real_time",
        "200 circles' first pages written and read back: cache %.1f ms, bare SQLite %.1f ms, "
        "ratio %.2f; processor time %.1f ms against %.1f ms, ratio %.2f (goal <= 1.3)\n");
    printRatio(
        reporter.times, "BM_CacheWriteAndReadFirstPages/iterations:3/real_time",
        "BM_BareStatementsOpeningTheFile/iterations:3/real_time",
        "against the bare statements alone, the archives made once beforehand: cache %.1f "
        "ms, bare %.1f ms, ratio %.2f; processor time %.1f ms against %.1f ms, ratio %.2f\n");
    printRatio(
        reporter.times, "BM_ReadsOpeningTheFile/real_time", "BM_ReadsOnAKeptConnection/real_time",
        "every circle's page read opening the file for each %.2f ms, on a kept connection %.2f ms: "
        "%.1fx; processor time %.2f ms against %.2f ms: %.1fx\n");
    platform::SharedInstances::resetAll();
    benchmark::Shutdown();
    return 0;
}
