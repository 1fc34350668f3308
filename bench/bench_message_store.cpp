// The message store against bare SQLite C calls doing the same work the same way: 10,000
// timeline replies stored ten per call (one poll's worth), each call opening the file, removing
// a re-delivery of each reply and inserting it inside one transaction, closing the file; then
// read back in pages of 20, each page its own connection. The ratio printed after the table is
// the store's cost over the bare calls, the median of alternating rounds. Also, for information,
// what opening the file for every operation costs against one kept connection. The smoke run
// stores a tenth as many: reading back in pages sorts the whole table for each page.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/message/KibMessageDatabase.h"
#include "app/message/model/KibMessageCustom.h"
#include "app/session/UserDefault.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/BenchUserSandbox.h"
#include "bench/support/BenchWork.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/SqliteDatabase.h"

namespace {

const int kMessages = bench::workOf(10000, 1000);
constexpr int kBatch = 10;
constexpr int kPage = 20;

const char* const kCreate =
    "create table if not exists message (messageId text primary key, time integer, groupId "
    "text, title text, content text, isReaded integer, msgType text, trainId text, "
    "trainingType text, isGreat integer, topicId text, userId text, others blob);"
    "alter table message add subscribe_removed blob;"
    "create index if not exists topicIdIndex on message(topicId);"
    "create index if not exists typeIndex on message(msgType);"
    "create index if not exists userIdIndex on message(userId);"
    "create index if not exists isReadedIndex on message(isReaded);";
const char* const kReplace =
    "delete from message where topicId = ? and messageId = ? and msgType = ?";
const char* const kInsert =
    "insert into message(messageId, time, groupId, title, content, isReaded, msgType, trainId, "
    "trainingType, isGreat, topicId, userId, others) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "?)";
const char* const kSelect =
    "select * from message where msgType = ? or msgType = ? order by time desc limit ? offset ?";

nlohmann::json extensionOf(int i) {
    return {{"msgType", "2"},
            {"trainId", "c-" + std::to_string(i % 20)},
            {"topicId", "t-" + std::to_string(i)},
            {"userId", "u-" + std::to_string(i % 50)},
            {"userName", "王老师"},
            {"topicTitle", "关于第" + std::to_string(i) + "期的安排"},
            {"topicIcon", "r-icon"},
            {"trainName", "青年干部班"}};
}

KibMessageDatabase::Messages timeline() {
    KibMessageDatabase::Messages out;
    for (int i = 0; i < kMessages; ++i) {
        out.push_back(makeModel<KibMessageCustom>(
            nlohmann::json{{"i", "m-" + std::to_string(i)},
                           {"e", 1474345678000LL + i},
                           {"t", "回复"},
                           {"c", "收到，谢谢老师，周一按时报到。第" + std::to_string(i) + "条"},
                           {"k", 0},
                           {"x", extensionOf(i)}}));
    }
    return out;
}

// The same rows as plain values, for the bare calls.
struct Row {
    std::string messageId, groupId, title, content, topicId, userId, trainId, others;
    long long time;
};

std::vector<Row> rows() {
    std::vector<Row> out;
    for (int i = 0; i < kMessages; ++i) {
        auto others = extensionOf(i);
        for (const char* column : {"msgType", "trainId", "topicId", "userId"}) others.erase(column);
        out.push_back({"m-" + std::to_string(i), "t-" + std::to_string(i), "回复",
                       "收到，谢谢老师，周一按时报到。第" + std::to_string(i) + "条",
                       "t-" + std::to_string(i), "u-" + std::to_string(i % 50),
                       "c-" + std::to_string(i % 20), others.dump(2), 1474345678000LL + i});
    }
    return out;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both sides should keep rows of about the same size, or the read-back compares unlike files.
double fileKilobytes(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? -1.0 : static_cast<double>(size) / 1024.0;
}

void BM_StoreInsertAndPage(benchmark::State& state) {
    const auto messages = timeline();
    for (auto _ : state) {
        state.PauseTiming();
        UserDefault::sharedUser()->setUserId(bench::userSandbox().freshUser());
        auto& store = *KibMessageDatabase::sharedDatabase();
        store.messagePath();  // the file is set up once per user, not per operation
        state.ResumeTiming();
        for (int i = 0; i < kMessages; i += kBatch) {
            KibMessageDatabase::Messages batch(messages.begin() + i, messages.begin() + i + kBatch);
            if (!store.insertMessages(batch)) state.SkipWithError("insert failed");
        }
        const auto inserted = std::chrono::steady_clock::now();
        std::size_t read = 0;
        for (int offset = 0; offset < kMessages; offset += kPage) {
            read += store.getPostMessagesLimit(kPage, offset)
                        .value_or(KibMessageDatabase::Messages{})
                        .size();
        }
        if (read != static_cast<std::size_t>(kMessages)) state.SkipWithError("rows missing");
        state.counters["read_ms"] = secondsSince(inserted) * 1e3;
        state.counters["file_kb"] = fileKilobytes(store.messagePath());
    }
}
BENCHMARK(BM_StoreInsertAndPage)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

sqlite3* openBare(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 2000);
    return db;
}

void bindText(sqlite3_stmt* s, int i, const std::string& text) {
    sqlite3_bind_text(s, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

bool insertBare(sqlite3* db, const Row& row) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, kReplace, -1, &s, nullptr);
    bindText(s, 1, row.topicId);
    bindText(s, 2, row.messageId);
    bindText(s, 3, "2");
    sqlite3_step(s);
    sqlite3_finalize(s);
    sqlite3_prepare_v2(db, kInsert, -1, &s, nullptr);
    bindText(s, 1, row.messageId);
    sqlite3_bind_int64(s, 2, row.time);
    bindText(s, 3, row.groupId);
    bindText(s, 4, row.title);
    bindText(s, 5, row.content);
    sqlite3_bind_int64(s, 6, 0);
    bindText(s, 7, "2");
    bindText(s, 8, row.trainId);
    sqlite3_bind_null(s, 9);
    sqlite3_bind_null(s, 10);
    bindText(s, 11, row.topicId);
    bindText(s, 12, row.userId);
    sqlite3_bind_blob(s, 13, row.others.data(), static_cast<int>(row.others.size()),
                      SQLITE_TRANSIENT);
    const bool ok = sqlite3_step(s) == SQLITE_DONE;
    sqlite3_finalize(s);
    return ok;
}

std::size_t readPageBare(const std::string& path, int offset) {
    sqlite3* db = openBare(path);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, kSelect, -1, &s, nullptr);
    bindText(s, 1, "2");
    bindText(s, 2, "6");
    sqlite3_bind_int(s, 3, kPage);
    sqlite3_bind_int(s, 4, offset);
    std::size_t rows = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            benchmark::DoNotOptimize(sqlite3_column_text(s, c));
            benchmark::DoNotOptimize(sqlite3_column_bytes(s, c));
        }
        ++rows;
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
}

void BM_BareSqliteSameWork(benchmark::State& state) {
    const auto data = rows();
    // The store's side holds these models while it works. Holding them here too gives both
    // sides the same heap: its layout alone (SQLite's page cache allocated anew for each
    // connection, among ten thousand small blocks) moved the ratio by a third.
    const auto messages = timeline();
    benchmark::DoNotOptimize(messages.data());
    for (auto _ : state) {
        state.PauseTiming();
        const auto folder =
            bench::userSandbox().box->documents() / bench::userSandbox().freshUser();
        std::filesystem::create_directories(folder);
        const std::string path = (folder / "messageHistory.sqlite").string();
        platform::SqliteDatabase::open(path)->exec(kCreate);
        state.ResumeTiming();
        for (int i = 0; i < kMessages; i += kBatch) {
            sqlite3* db = openBare(path);
            sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
            bool ok = true;
            for (int j = i; j < i + kBatch; ++j) ok = insertBare(db, data[j]) && ok;
            sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            if (!ok) state.SkipWithError("insert failed");
        }
        const auto inserted = std::chrono::steady_clock::now();
        std::size_t read = 0;
        for (int offset = 0; offset < kMessages; offset += kPage)
            read += readPageBare(path, offset);
        if (read != static_cast<std::size_t>(kMessages)) state.SkipWithError("rows missing");
        state.counters["read_ms"] = secondsSince(inserted) * 1e3;
        state.counters["file_kb"] = fileKilobytes(path);
    }
}
BENCHMARK(BM_BareSqliteSameWork)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// One unread count, the badge's query, on a connection opened for it or kept open.
const std::string& countPath() {
    static const std::string path = [] {
        const auto folder = bench::userSandbox().box->documents() / "count";
        std::filesystem::create_directories(folder);
        auto file = (folder / "messageHistory.sqlite").string();
        platform::SqliteDatabase::open(file)->exec(kCreate);
        return file;
    }();
    return path;
}

long long countUnread(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "select count (*) from message where isReaded = 0", -1, &s, nullptr);
    long long n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
    sqlite3_finalize(s);
    return n;
}

void BM_CountOpeningTheFile(benchmark::State& state) {
    const auto& path = countPath();
    for (auto _ : state) {
        sqlite3* db = openBare(path);
        benchmark::DoNotOptimize(countUnread(db));
        sqlite3_close(db);
    }
}
BENCHMARK(BM_CountOpeningTheFile)->UseRealTime();

void BM_CountOnAKeptConnection(benchmark::State& state) {
    sqlite3* db = openBare(countPath());
    for (auto _ : state) benchmark::DoNotOptimize(countUnread(db));
    sqlite3_close(db);
}
BENCHMARK(BM_CountOnAKeptConnection)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    // Each side takes seconds and shares the machine with whatever else runs: by turns, so that
    // a busy spell falls on both.
    reporter.printAlternatingRatio(
        "store", "BM_StoreInsertAndPage/iterations:1/real_time", "bare SQLite",
        "BM_BareSqliteSameWork/iterations:1/real_time",
        "for " + std::to_string(kMessages) + " stored and read back (goal <= 1.2)", 3);
    benchmark::RunSpecifiedBenchmarks(&reporter, "^BM_Count");
    reporter.printRatio("unread count opening the file", "BM_CountOpeningTheFile/real_time",
                        "on a kept connection", "BM_CountOnAKeptConnection/real_time",
                        "(what the open costs)");
    platform::SharedInstances::resetAll();
    benchmark::Shutdown();
    return 0;
}
