/*
 * Stores arriving messages and changes or deletes stored ones. An insert drops messages without an
 * id, then writes the rest in a transaction, each first deleting what it replaces. That work runs
 * through onFile, or on a serial queue with its own connection, whose outcome
 * backgroundInsertEnded handles. Most other changes are one statement passed to change, which
 * notifies once it has succeeded. userOverride_ is set just around the calls that must find
 * another user's file.
 */
#include "app/message/KibMessageDatabase.h"
#include "app/message/KibMessageRow.h"
#include "app/message/model/KibMessageCustom.h"
#include "app/message/model/KibMessageData.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/SerialQueue.h"

#include <functional>
#include <map>
#include <string>
#include <utility>

using platform::SqliteDatabase;

namespace {

const char* const kDeleteMessage = "delete from message where messageId = ?";

// insertOne passes its thirteen values by position, so a column added or moved here must be moved
// there too. subscribe_removed is not listed and takes its column default.
const std::string kInsert =
    "insert into message(messageId, time, groupId, title, content, isReaded, msgType, trainId, "
    "trainingType, isGreat, topicId, userId, others) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "?)";

// The statements of one batch, each prepared once on its connection and run again with new
// values: a poll's batch runs the same three or four statements for every message.
class BatchStatements {
  public:
    // Keeps a reference, so the connection must outlive this object and the statements in it.
    explicit BatchStatements(SqliteDatabase& db) : db_(db) {}

    bool run(const std::string& sql, std::initializer_list<platform::SqliteValue> values) {
        // An SQL text seen for the first time gets an empty entry here, which the next step
        // prepares.
        auto& statement = statements_[sql];
        // One that did not prepare is tried again, so that its failure is the connection's last.
        if (!statement.valid()) statement = db_.prepare(sql);
        // A statement that has been run must be reset before SQLite accepts new values.
        statement.reset();
        statement.clearBindings();
        return statement.bindAll(values) && statement.run();
    }

  private:
    SqliteDatabase& db_;
    std::map<std::string, platform::SqliteStatement, std::less<>> statements_;
};

const std::string kReplaceClassMessages =
    "delete from message where topicId = ? and (msgType = ? or msgType = ? or msgType = ? or "
    "msgType = ?)";
const std::string kReplaceReply =
    "delete from message where topicId = ? and messageId = ? and msgType = ?";
const std::string kReplaceAdminMessage = "delete from message where userId = ? and msgType = ?";
const std::string kReplaceArticle = "delete from message where messageId = ? and msgType = ?";
const std::string kBringSubscriptionBack =
    "update message set subscribe_removed = 0 where messageId = ?";

// What an arriving message of its kind replaces before it is inserted.
void replaceEarlier(BatchStatements& statements, const KibMessageData& row) {
    using R = KibMessageRow;
    // Kinds not named here replace nothing. The results of these deletions are not looked at;
    // whether the message counts as stored depends on the insert alone.
    const auto& kind = row.msgType();
    if (kind == "1" || kind == "4" || kind == "5" || kind == "7") {
        // A topic keeps one class message across all four kinds: a new "4" also deletes that
        // topic's stored "1", "5" and "7".
        statements.run(kReplaceClassMessages, {R::valueOf(row.topicId()), "4", "5", "1", "7"});
    } else if (kind == "2") {
        // The message id is part of the condition, so other replies to the same topic stay.
        statements.run(kReplaceReply,
                       {R::valueOf(row.topicId()), R::valueOf(row.messageId()), "2"});
    } else if (kind == "3") {
        // Deletes all earlier admin messages of this user. Of two in one batch, the later one
        // remains.
        statements.run(kReplaceAdminMessage, {R::valueOf(row.userId()), "3"});
    } else if (kind == "8") {
        statements.run(kReplaceArticle, {R::valueOf(row.messageId()), "8"});
    }
}

// The order matters: the earlier rows must be gone before the insert, or a message arriving again
// would collide with its own stored id.
bool insertOne(BatchStatements& statements, const KibMessageCustom& message) {
    using R = KibMessageRow;
    const auto row = KibMessageData::initWithMessageCustom(message);
    replaceEarlier(statements, *row);
    const bool inserted = statements.run(
        kInsert,
        {R::valueOf(row->messageId()), R::valueOf(row->time()), R::valueOf(row->groupId()),
         R::valueOf(row->title()), R::valueOf(row->content()), R::valueOf(row->isReaded()),
         R::valueOf(row->msgType()), R::valueOf(row->trainId()), R::valueOf(row->trainingType()),
         R::valueOf(row->isGreat()), R::valueOf(row->topicId()), R::valueOf(row->userId()),
         R::othersBlob(row->others())});
    // An article that the user removed shows up again when it arrives once more. This runs whether
    // or not the insert succeeded.
    if (row->msgType() == "8") {
        statements.run(kBringSubscriptionBack, {R::valueOf(row->messageId())});
    }
    return inserted;
}

}  // namespace

namespace {

// A message without an id could never be marked read, and nulls pass the unique key, so every
// poll would store it again.
bool hasId(const KibMessageCustom& message) {
    const auto& id = message.messageId();
    return !id.is_null() && !(id.is_string() && id.get_ref<const std::string&>().empty());
}

// Drops null pointers as well, so insertAll may dereference every entry. The order is kept because
// a later message can replace an earlier one.
KibMessageDatabase::Messages storable(const KibMessageDatabase::Messages& messages) {
    KibMessageDatabase::Messages kept;
    for (const auto& message : messages) {
        if (message && hasId(*message)) kept.push_back(message);
    }
    if (kept.size() < messages.size()) {
        KIB_LOG_WARN(std::to_string(messages.size() - kept.size()) +
                     " message(s) without an id not stored");
    }
    return kept;
}

}  // namespace

// Has three results: true when every insert succeeded, false when at least one failed or the
// commit did, and nullopt when the file is damaged and the caller has to replace it.
std::optional<bool> KibMessageDatabase::insertAll(SqliteDatabase& db, const Messages& messages) {
    // One transaction saves a journal per message. A failed insert undoes only itself, unless
    // it ends the transaction (a full disk, an I/O failure): the rows written before it in that
    // transaction are then written again in a new one.
    bool inTransaction = db.begin();
    BatchStatements statements(db);
    Messages written;
    bool allInserted = true;
    // Returns false for damage alone. An ordinary failure is remembered in allInserted and the
    // batch goes on.
    const auto insert = [&](const Message& message) {
        if (insertOne(statements, *message)) {
            written.push_back(message);
            return true;
        }
        allInserted = false;
        return !db.lastErrorMeansDamage();
    };
    for (const auto& message : messages) {
        if (!insert(message)) return std::nullopt;
        // Goes on at once if the batch runs without a transaction or the transaction is still
        // open. Otherwise the last insert ended it and the rows in written are lost.
        if (!inTransaction || db.inTransaction()) continue;
        inTransaction = db.begin();
        // Emptying written first lets the repeated inserts fill it again for the new transaction.
        // If messages 1 to 3 were written and 4 ended the transaction, 1 to 3 are inserted again,
        // 4 is not retried, and the loop continues with 5.
        for (const auto& again : std::exchange(written, {})) {
            if (!insert(again)) return std::nullopt;
        }
    }
    // A failed commit is rolled back, so that the connection is not left inside an open
    // transaction.
    if (inTransaction && !db.commit()) {
        if (db.lastErrorMeansDamage()) return std::nullopt;
        db.rollback();
        allInserted = false;
    }
    return allInserted;
}

// An empty list, or one with nothing storable, counts as success without opening the file or
// notifying anyone.
bool KibMessageDatabase::insertMessages(const Messages& messages) {
    if (messages.empty()) return true;
    const auto rows = storable(messages);
    if (rows.empty()) return true;
    std::optional<bool> allInserted;
    onFile(true, [&](SqliteDatabase& db) {
        allInserted = insertAll(db, rows);
        // Reports failure to onFile for damage alone. Single failed inserts stay in allInserted,
        // since repeating the work on another file would not be the answer to them.
        return allInserted.has_value();
    });
    if (!allInserted.value_or(false)) return false;
    KIB_LOG_INFO("insert data success");
    notify(Notify::Now);
    return true;
}

bool KibMessageDatabase::insertMessagesForUser(const Messages& messages,
                                               const std::string& userId) {
    if (userId.empty()) return false;
    // Holds for this one call. Left set, it would send later operations to this user's file as
    // well.
    userOverride_ = userId;
    const bool inserted = insertMessages(messages);
    userOverride_.reset();
    return inserted;
}

void KibMessageDatabase::insertMessagesForUserInBackground(const Messages& messages,
                                                           const std::string& userId,
                                                           std::function<void(bool)> done) {
    // The path is worked out under the override and then kept as a value, so the override is gone
    // before the background work starts.
    userOverride_ = userId;
    const auto path = userId.empty() ? std::nullopt : userPath();
    userOverride_.reset();
    // Here and now: no user, or a file not set up in this process (its set-up, and the damage
    // it may find, are the main thread's).
    if (!path || setUpPath_ != path) {
        // On this path done is called before the method returns, so callers must be ready for both
        // orders.
        done(insertMessagesForUser(messages, userId));
        return;
    }
    const auto rows = storable(messages);
    if (rows.empty()) {
        done(true);
        return;
    }
    // The queue is created on first use. Being serial, it runs batches one after another in the
    // order they were handed over.
    if (!writes_) writes_ = std::make_unique<platform::SerialQueue>();
    // opened tells a file that could not be opened from one found damaged; in both cases inserted
    // is empty.
    struct Written {
        bool opened = false;
        std::optional<bool> inserted;
    };
    // Captures copies and not the object, which may be destroyed or changed while the queue works.
    writes_->asyncThenMain(
        [file = *path, rows, timeout = busyTimeout_] {
            Written written;
            auto db = SqliteDatabase::open(file, SqliteDatabase::Mode::ReadWrite);
            if (!db) return written;
            written.opened = true;
            // Another connection may hold the file's lock at this moment; the timeout makes SQLite
            // wait for it before failing.
            db->setBusyTimeout(timeout);
            written.inserted = insertAll(*db, rows);
            return written;
        },
        [weak = weak_from_this(), messages, userId, done = std::move(done)](Written written) {
            // If the object is gone, done still gets its call, with false, even though the rows
            // may have been written.
            auto self = weak.lock();
            if (!self) return done(false);
            self->backgroundInsertEnded(written.inserted, written.opened, messages, userId, done);
        });
}

// Finishes a background insert by calling done exactly once on each path. The checks go from no
// file, to damage, to failed inserts, to success.
void KibMessageDatabase::backgroundInsertEnded(std::optional<bool> inserted, bool opened,
                                               const Messages& messages, const std::string& userId,
                                               const std::function<void(bool)>& done) {
    if (!opened) {
        // Removed since its set-up: made again by the next operation, as for any other.
        setUpPath_.reset();
        KIB_LOG_INFO("open database failed");
        return done(false);
    }
    if (!inserted) {
        // Found damaged: moved aside and written again into a new file, as here.
        userOverride_ = userId;
        const auto path = userPath();
        userOverride_.reset();
        // Without a path, or if the damaged file cannot be moved, nothing is written again.
        if (!path || !SqliteDatabase::moveAside(*path)) return done(false);
        // Forgetting the set-up path makes the next operation set the file up anew; the insert
        // after it depends on that.
        setUpPath_.reset();
        return done(insertMessagesForUser(messages, userId));
    }
    if (!*inserted) return done(false);
    KIB_LOG_INFO("insert data success");
    notify(Notify::Now);
    done(true);
}

// Notifies after success alone. The number of rows changed is not looked at.
bool KibMessageDatabase::change(std::string_view sql, Values values, Notify when, bool logFailure) {
    if (!onFile(logFailure, [&](SqliteDatabase& db) { return db.run(sql, values); })) return false;
    notify(when);
    return true;
}

bool KibMessageDatabase::deletePostMessage(const std::string& messageId) {
    return change(kDeleteMessage, {messageId}, Notify::AfterOneSecond, false);
}

bool KibMessageDatabase::deleteAdminMessagesWithUserId(const std::string& userId) {
    return change("delete from message where userId = ? and msgType = ?", {userId, "3"},
                  Notify::AfterOneSecond, false);
}

// Selects on the trainId column, while updateMessageReadedForTrainId compares the id with groupId.
bool KibMessageDatabase::deleteTrainMessagesWithTrainId(const std::string& trainId) {
    return change(
        "delete from message where trainId = ? and (msgType = ? or msgType = ? or "
        "msgType = ? or msgType = ?)",
        {trainId, "1", "4", "5", "7"}, Notify::AfterOneSecond, false);
}

bool KibMessageDatabase::updateMessageReadedForMessageId(const std::string& messageId) {
    return change("update message set isReaded = 1 where messageId = ? ", {messageId}, Notify::Now);
}

// Compares the topic's id with groupId and names no kind, so every message in that group is
// marked. updateMessageReadedForTopicByTopicId uses the topicId column instead.
bool KibMessageDatabase::updateMessageReadedForTopicId(const std::string& topicId) {
    return change("update message set isReaded = 1 where groupId = ?", {topicId}, Notify::Now);
}

bool KibMessageDatabase::updateMessageReadedForUserId(const std::string& userId) {
    return change("update message set isReaded = 1 where groupId = ? ", {userId}, Notify::Now);
}

bool KibMessageDatabase::updateMessageReadedForTopicByTopicId(const std::string& topicId) {
    return change("update message set isReaded = 1 where topicId = ?", {topicId}, Notify::Now);
}

bool KibMessageDatabase::updateMessageReadedForTrainId(const std::string& trainId) {
    return change(
        "update message set isReaded = 1 where groupId = ? and (msgType = ? or msgType = "
        "? or msgType = ? or msgType = ?) ",
        {trainId, "1", "7", "4", "5"}, Notify::Now);
}

bool KibMessageDatabase::subscribe_updateReadedWithMessageIds(
    const std::vector<std::string>& messageIds) {
    // Each id's result is ignored, unless the file turned out damaged.
    const auto markEach = [&](SqliteDatabase& db) {
        auto statement = db.prepare("update message set isReaded = 1 where messageId = ?");
        for (const auto& messageId : messageIds) {
            // The statement has a single value, overwritten in each round, so a reset is enough
            // and the bindings need no clearing.
            statement.reset();
            statement.bindText(1, messageId);
            if (!statement.run() && db.lastErrorMeansDamage()) return false;
        }
        // Catches damage met while preparing, which the loop would miss if messageIds is empty.
        return statement.valid() || !db.lastErrorMeansDamage();
    };
    if (!onFile(true, markEach)) return false;
    notify(Notify::Now);
    return true;
}

bool KibMessageDatabase::subscribe_updateSubscriptionMsgsReadedWithSubscribeId(
    const std::string& subscribeId) {
    return change("update message set isReaded = 1 where groupId = ? and msgType = ? ",
                  {subscribeId, "8"}, Notify::Now);
}

// The rows stay in the table: marking them read takes them out of the unread counts, and the
// removed flag takes them out of the list of latest subscriptions.
bool KibMessageDatabase::subscribe_markSubscriptionMsgsRemovedWithSubscribeId(
    const std::string& subscribeId) {
    return change(
        "update message set isReaded = 1, subscribe_removed = 1 where groupId = ? and msgType = ? ",
        {subscribeId, "8"}, Notify::AfterOneSecond);
}

bool KibMessageDatabase::subscribe_deleteSpecialMessages() {
    return change(kDeleteMessage, {std::string(kSpecialMessageId)}, Notify::No, false);
}

// Tries the deletion off the calling path first and repeats it directly if that gives no result.
// The 1 merely stands for success.
void KibMessageDatabase::subscribe_deleteSpecialMessagesInBackground() {
    onFileInBackground(
        [](SqliteDatabase& db) {
            return db.run(kDeleteMessage, {std::string(kSpecialMessageId)})
                       ? std::optional<long long>(1)
                       : std::nullopt;
        },
        [](KibMessageDatabase& self, std::optional<long long> deleted) {
            if (!deleted) self.subscribe_deleteSpecialMessages();
        });
}
