#include "app/message/KibMessageSchema.h"

#include <optional>
#include <set>
#include <string>

#include "platform/foundation/SqliteDatabase.h"

using platform::SqliteDatabase;
using platform::SqliteStatement;

namespace {

const char* const kColumns[] = {
    "messageId", "time",         "groupId", "title",   "content", "isReaded", "msgType",
    "trainId",   "trainingType", "isGreat", "topicId", "userId",  "others",   "subscribe_removed"};

// The value of the last row of the `version` table; nothing when it has no row.
std::optional<long long> storedVersion(SqliteDatabase& db) {
    auto statement = db.prepare("select * from version");
    std::optional<long long> version;
    while (statement.step() == SqliteStatement::Step::Row) {
        version = statement.columnInteger("versionId").value_or(0);
    }
    return version;
}

template <class Step>
void createMessageTable(SqliteDatabase& db, const Step& step) {
    for (const char* sql : {"drop table if exists version", KibMessageSchema::kCreateMessageTable,
                            "create index if not exists topicIdIndex on message(topicId)",
                            "create index if not exists typeIndex on message(msgType)",
                            "create index if not exists userIdIndex on message(userId)",
                            "create index if not exists isReadedIndex on message(isReaded)"}) {
        step(db.exec(sql));
    }
}

// Every column the statements name, and the message id as the key that makes a re-delivery
// fail: without it the replace rules and the partial-batch result would silently differ.
bool hasUsableMessageTable(SqliteDatabase& db) {
    if (!db.tableExists("message")) return false;
    auto statement = db.prepare("select name, pk from pragma_table_info('message')");
    std::set<std::string> names;
    bool keyedById = false;
    while (statement.step() == SqliteStatement::Step::Row) {
        auto name = statement.columnText(0).value_or("");
        if (name == "messageId") keyedById = statement.columnInteger(1) == 1;
        names.insert(name);
    }
    for (const char* column : kColumns) {
        if (!names.count(column)) return false;
    }
    return keyedById;
}

const char* const kIndexes[] = {"topicIdIndex", "typeIndex", "userIdIndex", "isReadedIndex"};

bool hasEveryIndex(SqliteDatabase& db) {
    auto statement = db.prepare("select name from sqlite_master where type = 'index'");
    std::set<std::string> names;
    while (statement.step() == SqliteStatement::Step::Row)
        names.insert(statement.columnText(0).value_or(""));
    for (const char* index : kIndexes) {
        if (!names.count(index)) return false;
    }
    return true;
}

// What an earlier set-up leaves behind: no `version` table (its steps make it, find it empty
// and drop it again), the message table with every column and every index. Running the steps
// on such a file again would change none of it, so it is ready as it is.
bool isSetUpAlready(SqliteDatabase& db) {
    return !db.tableExists("version") && hasUsableMessageTable(db) && hasEveryIndex(db);
}

}  // namespace

KibMessageSchema::Result KibMessageSchema::setUp(const std::filesystem::path& path,
                                                 int busyTimeoutMilliseconds) {
    auto db = SqliteDatabase::open(path);
    if (!db) return Result::Unopenable;
    db->setBusyTimeout(busyTimeoutMilliseconds);
    switch (db->checkHealth()) {
        case SqliteDatabase::Health::Healthy:
            break;
        case SqliteDatabase::Health::Damaged:
            return Result::Damaged;
        case SqliteDatabase::Health::Unknown:
            return Result::Busy;
    }
    // Read first: a file that needs no change takes no write transaction and no sync.
    if (isSetUpAlready(*db)) return Result::Ready;
    // Each step runs whatever the earlier ones gave; only the final check decides.
    bool waitedInVain = false;
    const auto step = [&](bool done) { waitedInVain |= !done && db->lastErrorMeansBusy(); };
    // All of it in one transaction: one journal and one sync to the disk instead of one for
    // every statement. Without the transaction (another connection holds the file) the steps
    // still run one by one.
    step(db->exec("begin immediate"));
    step(db->exec("create table if not exists version (versionId integer primary key)"));
    auto version = storedVersion(*db);
    bool current = false;
    if (version && *version != -1) {
        step(db->run("update version set versionId = ?", {1LL}));
        current = *version == 1;
    } else {
        step(db->run("insert into version(versionId) values(?)", {1LL}));
    }
    if (!current) createMessageTable(*db, step);
    if (!db->columnExists("message", "subscribe_removed")) {
        step(db->exec("alter table message add subscribe_removed blob default 0"));
    }
    if (db->inTransaction()) {
        step(db->commit());
        if (db->inTransaction()) db->rollback();
    }
    if (hasUsableMessageTable(*db)) return Result::Ready;
    // A table left unfinished because another connection held the file is no damage.
    return waitedInVain || db->lastErrorMeansBusy() ? Result::Busy : Result::Damaged;
}
