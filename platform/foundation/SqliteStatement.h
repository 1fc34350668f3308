#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// Bytes bound or read as a blob rather than as text.
struct SqliteBlob {
    std::string bytes;
    bool operator==(const SqliteBlob&) const = default;
};

// One value for a "?" of a statement.
using SqliteValue = std::variant<std::nullptr_t, long long, double, std::string, SqliteBlob>;

enum class SqliteColumnType { Integer, Float, Text, Blob, Null };

// A prepared statement, finalised when it goes. A statement that failed to prepare is invalid:
// every bind and step on it fails, every column reads as null. Parameter indexes start at 1,
// column indexes at 0, as in SQLite.
class SqliteStatement {
  public:
    enum class Step { Row, Done, Error };

    SqliteStatement() = default;
    SqliteStatement(sqlite3* db, sqlite3_stmt* statement);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool valid() const { return statement_ != nullptr; }

    bool bindText(int index, std::string_view text);
    bool bindInteger(int index, long long value);
    bool bindDouble(int index, double value);
    bool bindBlob(int index, std::string_view bytes);
    bool bindNull(int index);
    bool bind(int index, const SqliteValue& value);
    // Binds the values to the parameters 1, 2, … in order; false when any bind fails or the
    // count differs from the statement's parameter count.
    bool bindAll(std::initializer_list<SqliteValue> values);

    Step step();
    // Runs the statement to its end, ignoring rows; true when it finished without error.
    bool run();
    // Back to before the first step, with the bindings kept.
    bool reset();
    bool clearBindings();

    int columnCount() const;
    std::string columnName(int index) const;
    // The index of the first result column of that name; nothing when there is none.
    std::optional<int> columnIndex(std::string_view name) const;
    SqliteColumnType columnType(int index) const;
    bool isNull(int index) const { return columnType(index) == SqliteColumnType::Null; }
    // Null (or an index out of range) reads as nothing, 0 or 0.0.
    std::optional<std::string> columnText(int index) const;
    long long columnInteger(int index) const;
    double columnDouble(int index) const;
    std::optional<SqliteBlob> columnBlob(int index) const;
    // The same by column name.
    std::optional<std::string> columnText(std::string_view name) const;
    std::optional<long long> columnInteger(std::string_view name) const;
    std::optional<double> columnDouble(std::string_view name) const;
    std::optional<SqliteBlob> columnBlob(std::string_view name) const;

  private:
    bool inRange(int index) const;
    void finalize();
    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace platform
