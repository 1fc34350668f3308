#include "app/community/cache/KibTopicCacheFile.h"

#include <memory>
#include <set>
#include <system_error>

#include "platform/foundation/SqliteDatabase.h"

using platform::SqliteDatabase;
using platform::SqliteStatement;
using Outcome = KibTopicCacheFile::Outcome;

namespace {

Outcome failureOf(const SqliteDatabase& db) {
    return db.lastErrorMeansDamage() ? Outcome::Damaged : Outcome::Refused;
}

// One of the cache's own statements did not prepare: the file is no database, or its table is
// gone; otherwise (a busy schema) it may work next time.
Outcome prepareFailure(SqliteDatabase& db) {
    if (db.lastErrorMeansDamage()) return Outcome::Damaged;
    auto probe = db.prepare("select count(*) from sqlite_master where type = ? and name = ?");
    if (!probe.bindAll({"table", "topics"}) || probe.step() != SqliteStatement::Step::Row) {
        return failureOf(db);
    }
    return probe.columnInteger(0) == 0 ? Outcome::Damaged : Outcome::Refused;
}

Outcome runOne(SqliteDatabase& db, std::string_view sql,
               std::initializer_list<platform::SqliteValue> values) {
    auto statement = db.prepare(sql);
    if (!statement.valid()) return prepareFailure(db);
    if (!statement.bindAll(values)) return Outcome::Refused;
    return statement.run() ? Outcome::Done : failureOf(db);
}

// The key must be the primary key: without it a duplicate insert would succeed and a read
// could find several rows. A table that could not be read for another connection's lock is
// no damage.
Outcome tableOutcome(SqliteDatabase& db) {
    auto statement = db.prepare("select name, pk from pragma_table_info('topics')");
    std::set<std::string> names;
    bool keyed = false;
    auto step = statement.step();
    for (; step == SqliteStatement::Step::Row; step = statement.step()) {
        auto name = statement.columnText(0).value_or("");
        if (name == "courseId") keyed = statement.columnInteger(1) == 1;
        names.insert(name);
    }
    if (step == SqliteStatement::Step::Error && db.lastErrorMeansBusy()) return Outcome::Refused;
    return keyed && names.count("topics") ? Outcome::Done : Outcome::Damaged;
}

}  // namespace

std::unique_ptr<SqliteDatabase> KibTopicCacheFile::connect(bool create) const {
    auto db = SqliteDatabase::open(
        path_, create ? SqliteDatabase::Mode::ReadWriteCreate : SqliteDatabase::Mode::ReadWrite);
    if (db) db->setBusyTimeout(busyTimeout_);
    return db;
}

Outcome KibTopicCacheFile::setUp() const {
    const Outcome outcome = setUpLeavingDamage();
    return outcome == Outcome::Damaged ? remake() : outcome;
}

Outcome KibTopicCacheFile::setUpLeavingDamage() const {
    std::error_code error;
    const bool exists = std::filesystem::exists(path_, error);
    return exists ? check() : create();
}

Outcome KibTopicCacheFile::remake() const {
    // Never trusted again: kept beside for a look later, and the user starts with an empty cache.
    if (!SqliteDatabase::moveAside(path_)) return Outcome::Damaged;
    return create();
}

Outcome KibTopicCacheFile::check() const {
    auto db = connect();
    if (!db) return Outcome::Unopenable;
    // Pages the quick check finds wrong are damage too, though the check itself ran; a check
    // that could not read the file (another connection holds it) says nothing.
    switch (db->checkHealth()) {
        case SqliteDatabase::Health::Healthy:
            break;
        case SqliteDatabase::Health::Damaged:
            return Outcome::Damaged;
        case SqliteDatabase::Health::Unknown:
            return Outcome::Refused;
    }
    // An empty file is an empty database: it only lacks the table.
    if (!db->tableExists("topics") && !db->exec(kCreateTable)) return failureOf(*db);
    return tableOutcome(*db);
}

Outcome KibTopicCacheFile::create() const {
    auto db = connect(true);
    if (!db) return Outcome::Unopenable;
    return db->exec(kCreateTable) ? Outcome::Done : failureOf(*db);
}

Outcome KibTopicCacheFile::insert(const std::string& courseId) const {
    auto db = connect();
    if (!db) return Outcome::Unopenable;
    return runOne(*db, "insert into topics(courseId) values(?)", {courseId});
}

KibTopicCacheFile::Read KibTopicCacheFile::read(const std::string& courseId) const {
    auto db = connect();
    if (!db) return {Outcome::Unopenable, std::nullopt};
    auto statement = db->prepare("select * from topics where courseId = ?");
    if (!statement.valid()) return {prepareFailure(*db), std::nullopt};
    if (!statement.bindAll({courseId})) return {Outcome::Refused, std::nullopt};
    switch (statement.step()) {
        case SqliteStatement::Step::Row: {
            auto blob = statement.columnBlob("topics");
            return {Outcome::Done, blob ? std::optional(std::move(blob->bytes)) : std::nullopt};
        }
        case SqliteStatement::Step::Done:
            return {Outcome::Done, std::nullopt};
        case SqliteStatement::Step::Error:
            break;
    }
    return {failureOf(*db), std::nullopt};
}

Outcome KibTopicCacheFile::update(const std::string& courseId, const std::string& archive) const {
    auto db = connect();
    if (!db) return Outcome::Unopenable;
    return runOne(*db, "update topics set topics = ? where courseId = ?",
                  {platform::SqliteBlob{archive}, courseId});
}
