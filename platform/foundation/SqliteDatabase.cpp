/*
 * Wraps one SQLite connection: open() makes it, prepare() hands out statements that run on it, and
 * the destructor closes it. run() and the lookups build on prepare() and need no check of their
 * own for a bad statement, because an invalid one fails its binds and steps. The error readers
 * tell of the connection's latest call, so ask them before making another. SQLite's own
 * per-connection mutex is switched off at opening, so two threads must not use one connection at
 * the same time.
 */
#include "platform/foundation/SqliteDatabase.h"

#include <sqlite3.h>

#include <string>

namespace platform {

namespace {

int flagsOf(SqliteDatabase::Mode mode) {
    switch (mode) {
        case SqliteDatabase::Mode::ReadOnly:
            return SQLITE_OPEN_READONLY;
        case SqliteDatabase::Mode::ReadWrite:
            return SQLITE_OPEN_READWRITE;
        case SqliteDatabase::Mode::ReadWriteCreate:
            break;
    }
    return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
}

}  // namespace

std::unique_ptr<SqliteDatabase> SqliteDatabase::open(const std::filesystem::path& path, Mode mode) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flagsOf(mode) | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails, and it has to be closed;
        // closing null does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    // From here on results carry the detailed codes, which is why the lastErrorMeans functions
    // mask them down.
    sqlite3_extended_result_codes(db, 1);
    return std::unique_ptr<SqliteDatabase>(new SqliteDatabase(db));
}

std::optional<std::filesystem::path> SqliteDatabase::moveAside(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    constexpr int kMaxTries = 1000;
    std::error_code error;
    // For "a.db" the names tried are "a.db.damaged", then "a.db.damaged-2" up to
    // "a.db.damaged-1000"; a taken name is skipped, never overwritten.
    for (int n = 1; n <= kMaxTries; ++n) {
        fs::path target = path;
        target += n == 1 ? ".damaged" : ".damaged-" + std::to_string(n);
        if (fs::exists(target, error)) continue;
        fs::rename(path, target, error);
        if (error) return std::nullopt;
        // SQLite finds these files by the database's name plus the suffix, so they follow it:
        // "a.db-wal" becomes "a.db.damaged-wal". The result does not depend on whether they could
        // be moved.
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            fs::path side = path;
            side += suffix;
            fs::path sideTarget = target;
            sideTarget += suffix;
            if (fs::exists(side, error)) fs::rename(side, sideTarget, error);
        }
        return target;
    }
    return std::nullopt;
}

SqliteDatabase::~SqliteDatabase() {
    // Statements finalise themselves first (they never outlive their connection by contract);
    // close_v2 keeps a late one safe anyway.
    sqlite3_close_v2(db_);
}

SqliteStatement SqliteDatabase::prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    const int rc =
        sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    // Empty text or a lone comment gives SQLITE_OK with no statement, which counts as invalid
    // here.
    if (rc != SQLITE_OK || !statement) {
        sqlite3_finalize(statement);
        return {};
    }
    return SqliteStatement(db_, statement);
}

bool SqliteDatabase::run(std::string_view sql, std::initializer_list<SqliteValue> values) {
    auto statement = prepare(sql);
    return statement.bindAll(values) && statement.run();
}

bool SqliteDatabase::exec(std::string_view sql) {
    // sqlite3_exec reads up to a terminating zero, which a view need not have.
    const std::string text(sql);
    return sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteDatabase::setBusyTimeout(int milliseconds) {
    return sqlite3_busy_timeout(db_, milliseconds) == SQLITE_OK;
}

long long SqliteDatabase::changes() const {
    return sqlite3_changes64(db_);
}

std::string SqliteDatabase::lastError() const {
    const char* message = sqlite3_errmsg(db_);
    return message ? message : "";
}

int SqliteDatabase::lastErrorCode() const {
    return sqlite3_extended_errcode(db_);
}

bool SqliteDatabase::lastErrorMeansDamage() const {
    // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5,
    // SQLITE_BUSY.
    const int primary = sqlite3_errcode(db_) & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool SqliteDatabase::lastErrorMeansBusy() const {
    const int primary = sqlite3_errcode(db_) & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Views do not count, and the name must match in case. A failed query also gives false, so false
// alone does not prove the table absent.
bool SqliteDatabase::tableExists(std::string_view table) {
    auto statement = prepare("select 1 from sqlite_master where type = 'table' and name = ?");
    return statement.bindAll({std::string(table)}) &&
           statement.step() == SqliteStatement::Step::Row;
}

bool SqliteDatabase::columnExists(std::string_view table, std::string_view column) {
    auto statement = prepare("select 1 from pragma_table_info(?) where name = ?");
    return statement.bindAll({std::string(table), std::string(column)}) &&
           statement.step() == SqliteStatement::Step::Row;
}

SqliteDatabase::Health SqliteDatabase::checkHealth() {
    auto statement = prepare("pragma quick_check");
    if (statement.valid() && statement.step() == SqliteStatement::Step::Row) {
        // A clean check gives the single row "ok"; otherwise the first row describes a problem.
        return statement.columnText(0) == std::optional<std::string>("ok") ? Health::Healthy
                                                                           : Health::Damaged;
    }
    return lastErrorMeansDamage() ? Health::Damaged : Health::Unknown;
}

bool SqliteDatabase::inTransaction() const {
    // SQLite turns autocommit off from begin until commit or rollback, including a rollback it
    // makes itself after some errors.
    return sqlite3_get_autocommit(db_) == 0;
}

}  // namespace platform
