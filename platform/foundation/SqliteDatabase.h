#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/SqliteStatement.h"

struct sqlite3;

namespace platform {

// One open connection to an SQLite file, closed when it goes. Failures are values: false,
// nothing or an invalid statement, with the engine's last message in lastError().
class SqliteDatabase {
  public:
    enum class Mode { ReadWriteCreate, ReadWrite, ReadOnly };

    // Nothing when the file cannot be opened (a missing folder, no permission; a missing file
    // in ReadWrite or ReadOnly). A file that is not a database still opens: SQLite reads it
    // first on the first statement; isHealthy() tells.
    static std::unique_ptr<SqliteDatabase> open(const std::filesystem::path& path,
                                                Mode mode = Mode::ReadWriteCreate);
    // Renames the file (and its journal files) to "<name>.damaged", or "<name>.damaged-2" and on
    // when that is taken, so that a file that cannot be trusted is kept but no longer used.
    // The new name, or nothing when the rename failed.
    static std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path);

    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    SqliteStatement prepare(std::string_view sql);
    // Prepares, binds in order and runs to the end.
    bool run(std::string_view sql, std::initializer_list<SqliteValue> values = {});
    // Fixed text only, possibly several statements; never for text that holds outside input.
    bool exec(std::string_view sql);

    bool setBusyTimeout(int milliseconds);
    // Rows changed by the last insert, update or delete.
    long long changes() const;
    std::string lastError() const;
    int lastErrorCode() const;
    // The last failure said the file is no database or its pages are damaged (not a busy file,
    // a refused constraint or a missing permission).
    bool lastErrorMeansDamage() const;
    // The last failure was a wait for another connection's lock that ran out.
    bool lastErrorMeansBusy() const;

    bool tableExists(std::string_view table);
    bool columnExists(std::string_view table, std::string_view column);
    enum class Health {
        Healthy,
        // No database, or pages the quick check reports wrong.
        Damaged,
        // The check could not read the file (another connection holds it locked, an I/O
        // failure): nothing is known about its pages.
        Unknown,
    };
    Health checkHealth();
    // The file is a readable database whose pages pass SQLite's quick check.
    bool isHealthy() { return checkHealth() == Health::Healthy; }
    // A transaction begun on this connection is still open (a failure may have ended it).
    bool inTransaction() const;

    bool begin() { return exec("begin"); }
    bool commit() { return exec("commit"); }
    bool rollback() { return exec("rollback"); }

  private:
    explicit SqliteDatabase(sqlite3* db) : db_(db) {}
    sqlite3* db_ = nullptr;
};

}  // namespace platform
