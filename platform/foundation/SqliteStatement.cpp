/*
 * Owns one prepared SQLite statement and turns the engine's result codes into bools, steps and
 * optionals. Values are bound first, step() then moves to a row, and the column readers read that
 * row until the next step or reset. Once stepped, a statement needs reset() before it takes new
 * bindings. A null handle stands for an invalid or moved-from statement, and calls on it fail or
 * read as empty without reaching SQLite.
 */
#include "platform/foundation/SqliteStatement.h"

#include <sqlite3.h>

#include <utility>

namespace platform {

SqliteStatement::SqliteStatement(sqlite3* db, sqlite3_stmt* statement)
    : db_(db), statement_(statement) {}

SqliteStatement::~SqliteStatement() {
    finalize();
}

// The source is left with null handles, so its destructor finalises nothing and the statement has
// one owner.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)),
      statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    // Without this test a self-assignment would finalise the very statement it is meant to keep.
    if (this != &other) {
        finalize();
        db_ = std::exchange(other.db_, nullptr);
        statement_ = std::exchange(other.statement_, nullptr);
    }
    return *this;
}

void SqliteStatement::finalize() {
    if (statement_) sqlite3_finalize(statement_);
    // Cleared so that a second call does nothing.
    statement_ = nullptr;
}

bool SqliteStatement::bindText(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the caller's text may go
    // right afterwards.
    return statement_ && sqlite3_bind_text64(statement_, index, text.data(), text.size(),
                                             SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
}

bool SqliteStatement::bindInteger(int index, long long value) {
    return statement_ && sqlite3_bind_int64(statement_, index, value) == SQLITE_OK;
}

bool SqliteStatement::bindDouble(int index, double value) {
    return statement_ && sqlite3_bind_double(statement_, index, value) == SQLITE_OK;
}

bool SqliteStatement::bindBlob(int index, std::string_view bytes) {
    // An empty blob is still a blob, not a null: SQLite takes a null pointer as null.
    static const char kEmpty = 0;
    const char* data = bytes.empty() ? &kEmpty : bytes.data();
    return statement_ && sqlite3_bind_blob64(statement_, index, data, bytes.size(),
                                             SQLITE_TRANSIENT) == SQLITE_OK;
}

bool SqliteStatement::bindNull(int index) {
    return statement_ && sqlite3_bind_null(statement_, index) == SQLITE_OK;
}

bool SqliteStatement::bind(int index, const SqliteValue& value) {
    // std::visit picks the overload for the type the value holds; a type added to SqliteValue
    // needs its own overload here.
    struct Binder {
        SqliteStatement& s;
        int i;
        bool operator()(std::nullptr_t) const { return s.bindNull(i); }
        bool operator()(long long v) const { return s.bindInteger(i, v); }
        bool operator()(double v) const { return s.bindDouble(i, v); }
        bool operator()(const std::string& v) const { return s.bindText(i, v); }
        bool operator()(const SqliteBlob& v) const { return s.bindBlob(i, v.bytes); }
    };
    return std::visit(Binder{*this, index}, value);
}

bool SqliteStatement::bindAll(std::initializer_list<SqliteValue> values) {
    // SQLite would run a parameter left unbound as null, so two "?" with one value are refused
    // before anything is bound.
    if (!statement_ || sqlite3_bind_parameter_count(statement_) != static_cast<int>(values.size()))
        return false;
    int index = 1;
    for (const auto& value : values) {
        // The values before a failed one stay bound.
        if (!bind(index++, value)) return false;
    }
    return true;
}

SqliteStatement::Step SqliteStatement::step() {
    if (!statement_) return Step::Error;
    switch (sqlite3_step(statement_)) {
        case SQLITE_ROW:
            return Step::Row;
        case SQLITE_DONE:
            return Step::Done;
        // A busy file or a broken constraint ends here too; the connection's lastErrorCode() tells
        // them apart.
        default:
            return Step::Error;
    }
}

bool SqliteStatement::run() {
    // The statement is left at its end, so reset() it before binding values for another run.
    Step result = step();
    while (result == Step::Row) result = step();
    return result == Step::Done;
}

bool SqliteStatement::reset() {
    // sqlite3_reset repeats the error of the last step, so false after a failed step tells of that
    // step; the statement is still reset.
    return statement_ && sqlite3_reset(statement_) == SQLITE_OK;
}

bool SqliteStatement::clearBindings() {
    // Parameters become null; reset() alone keeps their values.
    return statement_ && sqlite3_clear_bindings(statement_) == SQLITE_OK;
}

int SqliteStatement::columnCount() const {
    // Also 0 for a valid statement that returns no rows, such as a plain insert.
    return statement_ ? sqlite3_column_count(statement_) : 0;
}

bool SqliteStatement::inRange(int index) const {
    // SQLite leaves reading a column out of range undefined, so the column readers that take an
    // index pass through this test first.
    return index >= 0 && index < columnCount();
}

std::string SqliteStatement::columnName(int index) const {
    const char* name = inRange(index) ? sqlite3_column_name(statement_, index) : nullptr;
    return name ? name : "";
}

std::optional<int> SqliteStatement::columnIndex(std::string_view name) const {
    const int count = columnCount();
    for (int i = 0; i < count; ++i) {
        const char* column = sqlite3_column_name(statement_, i);
        // The comparison is case-sensitive. When a join yields two columns named "id", the second
        // can be reached only by index.
        if (column && name == column) return i;
    }
    return std::nullopt;
}

SqliteColumnType SqliteStatement::columnType(int index) const {
    if (!inRange(index)) return SqliteColumnType::Null;
    // This is the type of the stored value, not the declared one, so it may differ from row to
    // row. Ask before columnText(), since a conversion there can leave the type undefined.
    switch (sqlite3_column_type(statement_, index)) {
        case SQLITE_INTEGER:
            return SqliteColumnType::Integer;
        case SQLITE_FLOAT:
            return SqliteColumnType::Float;
        case SQLITE_TEXT:
            return SqliteColumnType::Text;
        case SQLITE_BLOB:
            return SqliteColumnType::Blob;
        default:
            return SqliteColumnType::Null;
    }
}

std::optional<std::string> SqliteStatement::columnText(int index) const {
    if (isNull(index)) return std::nullopt;
    // The text is fetched before its size because fetching may convert the value: an integer 42
    // becomes "42", and the size is then 2. Using the size also keeps zero bytes inside the text.
    const auto* text = sqlite3_column_text(statement_, index);
    const int size = sqlite3_column_bytes(statement_, index);
    if (!text) return std::string();
    return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
}

long long SqliteStatement::columnInteger(int index) const {
    // SQLite converts other types: 2.7 reads as 2 and the text "12ab" as 12.
    return isNull(index) ? 0 : sqlite3_column_int64(statement_, index);
}

double SqliteStatement::columnDouble(int index) const {
    return isNull(index) ? 0.0 : sqlite3_column_double(statement_, index);
}

std::optional<SqliteBlob> SqliteStatement::columnBlob(int index) const {
    if (isNull(index)) return std::nullopt;
    const void* data = sqlite3_column_blob(statement_, index);
    const int size = sqlite3_column_bytes(statement_, index);
    // SQLite gives a null pointer for a blob of no bytes; it reads as an empty blob, distinct from
    // the nothing given for null.
    if (!data || size <= 0) return SqliteBlob{};
    return SqliteBlob{std::string(static_cast<const char*>(data), static_cast<std::size_t>(size))};
}

// The name is searched for at each call; over many rows, take columnIndex() once and read by
// index.
std::optional<std::string> SqliteStatement::columnText(std::string_view name) const {
    auto index = columnIndex(name);
    return index ? columnText(*index) : std::nullopt;
}

std::optional<long long> SqliteStatement::columnInteger(std::string_view name) const {
    auto index = columnIndex(name);
    if (!index) return std::nullopt;
    // A null in a column that exists reads as 0; nothing is returned only for an unknown name.
    // columnDouble() by name does the same with 0.0.
    return columnInteger(*index);
}

std::optional<double> SqliteStatement::columnDouble(std::string_view name) const {
    auto index = columnIndex(name);
    if (!index) return std::nullopt;
    return columnDouble(*index);
}

std::optional<SqliteBlob> SqliteStatement::columnBlob(std::string_view name) const {
    auto index = columnIndex(name);
    return index ? columnBlob(*index) : std::nullopt;
}

}  // namespace platform
