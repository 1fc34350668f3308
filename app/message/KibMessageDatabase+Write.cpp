#include "app/message/KibMessageDatabase.h"
#include "app/message/KibMessageRow.h"
#include "app/message/model/KibMessageCustom.h"
#include "app/message/model/KibMessageData.h"
#include "platform/foundation/Logger.h"

using platform::SqliteDatabase;

namespace {

const std::string kInsert =
    "insert into message(messageId, time, groupId, title, content, isReaded, msgType, trainId, "
    "trainingType, isGreat, topicId, userId, others) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
    "?)";

// What an arriving message of its kind replaces before it is inserted.
void replaceEarlier(SqliteDatabase& db, const KibMessageData& row) {
    using R = KibMessageRow;
    const auto& kind = row.msgType();
    if (kind == "1" || kind == "4" || kind == "5" || kind == "7") {
        db.run(
            "delete from message where topicId = ? and (msgType = ? or msgType = ? or msgType = "
            "? or msgType = ?)",
            {R::valueOf(row.topicId()), "4", "5", "1", "7"});
    } else if (kind == "2") {
        db.run("delete from message where topicId = ? and messageId = ? and msgType = ?",
               {R::valueOf(row.topicId()), R::valueOf(row.messageId()), "2"});
    } else if (kind == "3") {
        db.run("delete from message where userId = ? and msgType = ?",
               {R::valueOf(row.userId()), "3"});
    } else if (kind == "8") {
        db.run("delete from message where messageId = ? and msgType = ?",
               {R::valueOf(row.messageId()), "8"});
    }
}

}  // namespace

bool KibMessageDatabase::insertOne(SqliteDatabase& db, const KibMessageCustom& message) {
    using R = KibMessageRow;
    const auto row = KibMessageData::initWithMessageCustom(message);
    replaceEarlier(db, *row);
    const bool inserted = db.run(
        kInsert,
        {R::valueOf(row->messageId()), R::valueOf(row->time()), R::valueOf(row->groupId()),
         R::valueOf(row->title()), R::valueOf(row->content()), R::valueOf(row->isReaded()),
         R::valueOf(row->msgType()), R::valueOf(row->trainId()), R::valueOf(row->trainingType()),
         R::valueOf(row->isGreat()), R::valueOf(row->topicId()), R::valueOf(row->userId()),
         R::othersBlob(row->others())});
    if (row->msgType() == "8") {
        db.run("update message set subscribe_removed = 0 where messageId = ?",
               {R::valueOf(row->messageId())});
    }
    return inserted;
}

bool KibMessageDatabase::insertMessages(const Messages& messages) {
    if (messages.empty()) return true;
    auto db = open(true);
    if (!db) return false;
    // One transaction saves a journal per message. A failed insert undoes only itself, so the
    // rows before and after it are committed as without the transaction.
    const bool inTransaction = db->begin();
    bool allInserted = true;
    for (const auto& message : messages) {
        if (!message || !insertOne(*db, *message)) allInserted = false;
    }
    if (inTransaction && !db->commit()) {
        db->rollback();
        allInserted = false;
    }
    db.reset();
    if (!allInserted) return false;
    KIB_LOG_INFO("insert data success");
    notify(Notify::Now);
    return true;
}

bool KibMessageDatabase::change(std::string_view sql, Values values, Notify when, bool logFailure) {
    auto db = open(logFailure);
    if (!db) return false;
    if (!db->run(sql, values)) return false;
    notify(when);
    return true;
}

bool KibMessageDatabase::deletePostMessage(const std::string& messageId) {
    return change("delete from message where messageId = ?", {messageId}, Notify::AfterOneSecond,
                  false);
}

bool KibMessageDatabase::deleteAdminMessagesWithUserId(const std::string& userId) {
    return change("delete from message where userId = ? and msgType = ?", {userId, "3"},
                  Notify::AfterOneSecond, false);
}

bool KibMessageDatabase::deleteTrainMessagesWithTrainId(const std::string& trainId) {
    return change(
        "delete from message where trainId = ? and (msgType = ? or msgType = ? or "
        "msgType = ? or msgType = ?)",
        {trainId, "1", "4", "5", "7"}, Notify::AfterOneSecond, false);
}

bool KibMessageDatabase::updateMessageReadedForMessageId(const std::string& messageId) {
    return change("update message set isReaded = 1 where messageId = ? ", {messageId}, Notify::Now);
}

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
    auto db = open(true);
    if (!db) return false;
    auto statement = db->prepare("update message set isReaded = 1 where messageId = ?");
    for (const auto& messageId : messageIds) {
        statement.reset();
        statement.bindText(1, messageId);
        statement.run();
    }
    statement = {};
    db.reset();
    notify(Notify::Now);
    return true;
}

bool KibMessageDatabase::subscribe_updateSubscriptionMsgsReadedWithSubscribeId(
    const std::string& subscribeId) {
    return change("update message set isReaded = 1 where groupId = ? and msgType = ? ",
                  {subscribeId, "8"}, Notify::Now);
}

bool KibMessageDatabase::subscribe_markSubscriptionMsgsRemovedWithSubscribeId(
    const std::string& subscribeId) {
    return change(
        "update message set isReaded = 1, subscribe_removed = 1 where groupId = ? and msgType = ? ",
        {subscribeId, "8"}, Notify::AfterOneSecond);
}

bool KibMessageDatabase::subscribe_deleteSpecialMessages() {
    return change("delete from message where messageId = ?", {std::string(kSpecialMessageId)},
                  Notify::No, false);
}
