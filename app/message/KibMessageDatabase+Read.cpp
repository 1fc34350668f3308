/*
 * Answers the questions put to the message table: pages of messages, the newest message of each
 * group, and unread counts. The public methods mostly supply SQL and values to four helpers, which
 * run them through onFile: query builds messages, count gives one number, countEach gives one
 * number per group, and textColumn collects one column. A failure stays distinct from an empty
 * answer, as nullopt, false or -1. The total unread count can also run in the background and falls
 * back to the direct way when that fails.
 */
#include "app/gateway/model/KibPage.h"
#include "app/message/KibMessageDatabase.h"
#include "app/message/KibMessageRow.h"
#include "app/message/model/KibMessageCustom.h"
#include "app/message/model/KibMessageData.h"
#include "app/message/model/WyxSubscription.h"

using platform::SqliteStatement;

namespace {

constexpr long long kPageSize = 10;
// In SQL a null groupId satisfies no "groupId = ?", so such rows would add to the total unread
// count while missing from the counts per group. The totals that must agree with the groups delete
// them first.
const char* const kDeleteUngrouped = "delete from message where groupId is null";
const char* const kCountUnread = "select count (*) from message where isReaded = 0";

// Reads a page field that may arrive as a number or as text. A fraction is cut off, text is read
// up to its first non-digit ("12a" gives 12), and text without a leading number, text out of range
// or another JSON type gives 0.
long long integerOf(const nlohmann::json& value) {
    if (value.is_number()) return value.get<long long>();
    if (value.is_string()) {
        try {
            return std::stoll(value.get<std::string>());
        } catch (...) {
            return 0;
        }
    }
    return 0;
}

// Steps through every row; false when a step failed, whatever rows came before.
template <class Row>
bool eachRow(SqliteStatement& statement, const Row& row) {
    for (;;) {
        switch (statement.step()) {
            case SqliteStatement::Step::Row:
                row();
                // Goes on with the for loop, not the switch, so the next row is stepped to.
                continue;
            case SqliteStatement::Step::Done:
                return true;
            case SqliteStatement::Step::Error:
                return false;
        }
    }
}

// The last row's first column as an integer (0 for no row); nothing when the statement failed.
std::optional<long long> lastCount(SqliteStatement& statement) {
    long long result = 0;
    if (!eachRow(statement, [&] { result = statement.columnInteger(0); })) return std::nullopt;
    return result;
}

// Each message's group, derived afresh from its kind.
std::vector<nlohmann::json> groupIdsOf(const KibMessageDatabase::Messages& messages) {
    // Keeps one entry per message, with a JSON null for a null pointer, so that the counts made
    // from this list line up with the messages by index.
    std::vector<nlohmann::json> groupIds;
    for (const auto& message : messages) {
        groupIds.push_back(message ? KibMessageData::initWithMessageCustom(*message)->groupId()
                                   : nlohmann::json());
    }
    return groupIds;
}

const char* const kUnreadOfSubscription =
    "select count(*) from message where groupId = ? and isReaded = 0 and msgType = ?";

}  // namespace

std::optional<KibMessageDatabase::Messages> KibMessageDatabase::query(std::string_view sql,
                                                                      Values values, Form form,
                                                                      bool logFailure) {
    Messages messages;
    const bool read = onFile(logFailure, [&](platform::SqliteDatabase& db) {
        // Starts from an empty list whenever the callback runs, so a second run after a failed one
        // cannot leave rows twice.
        messages.clear();
        auto statement = db.prepare(sql);
        return statement.bindAll(values) && eachRow(statement, [&] {
                   messages.push_back(form == Form::Full
                                          ? KibMessageRow::fullMessage(statement)
                                          : KibMessageRow::subscriptionMessage(statement));
               });
    });
    if (!read) return std::nullopt;
    return messages;
}

// Gives -1 when the file, the binding or a step fails, so callers must check for a negative number
// before adding counts up.
long long KibMessageDatabase::count(std::string_view sql, Values values, bool deleteUngrouped) {
    std::optional<long long> result;
    const bool counted = onFile(true, [&](platform::SqliteDatabase& db) {
        // The result of the deletion is not looked at; the count runs either way.
        if (deleteUngrouped) db.exec(kDeleteUngrouped);
        auto statement = db.prepare(sql);
        result = statement.bindAll(values) ? lastCount(statement) : std::nullopt;
        return result.has_value();
    });
    return counted ? *result : -1;
}

// Runs one prepared statement once per group and returns the counts in the order of groupIds. The
// SQL needs a second placeholder exactly when kind is given. One failing group discards the whole
// list, so a returned list has the length of groupIds.
std::optional<std::vector<long long>> KibMessageDatabase::countEach(
    const std::vector<nlohmann::json>& groupIds, std::string_view sql,
    const std::optional<std::string>& kind) {
    std::vector<long long> counts;
    const bool counted = onFile(true, [&](platform::SqliteDatabase& db) {
        counts.clear();
        auto statement = db.prepare(sql);
        for (const auto& groupId : groupIds) {
            // SQLite refuses new values on a statement that has been stepped and not reset, so the
            // reset comes before the binding. Clearing keeps the previous group's values from
            // staying behind.
            statement.reset();
            statement.clearBindings();
            const bool bound = statement.bind(1, KibMessageRow::valueOf(groupId)) &&
                               (!kind || statement.bindText(2, *kind));
            auto result = bound ? lastCount(statement) : std::nullopt;
            if (!result) return false;
            counts.push_back(*result);
        }
        return true;
    });
    if (!counted) return std::nullopt;
    return counts;
}

// Returns one text per row in row order, duplicates included. A null column becomes an empty
// string, so the length equals the number of rows.
std::optional<std::vector<std::string>> KibMessageDatabase::textColumn(std::string_view sql,
                                                                       Values values,
                                                                       std::string_view column,
                                                                       bool deleteUngrouped) {
    std::vector<std::string> texts;
    const bool read = onFile(true, [&](platform::SqliteDatabase& db) {
        texts.clear();
        if (deleteUngrouped) db.exec(kDeleteUngrouped);
        auto statement = db.prepare(sql);
        return statement.bindAll(values) && eachRow(statement, [&] {
                   texts.push_back(statement.columnText(column).value_or(""));
               });
    });
    if (!read) return std::nullopt;
    return texts;
}

// With max(time) in the select list, SQLite takes the other columns from the row holding the
// maximum, which makes each result the newest message of its group. The kinds are filtered before
// grouping, so a newer message of another kind in the same group does not hide it.
std::optional<KibMessageDatabase::Messages> KibMessageDatabase::getLatestMessages() {
    return query(
        "select * , max(time) from message where (msgType = ? or msgType = ? or msgType = ? or "
        "msgType = ?) group by groupId order by time desc",
        {"1", "4", "5", "7"}, Form::Full, false);
}

// Differs from getLatestMessages when kinds mix in a group. With kind "1" at time 5 and kind "2"
// at time 9, asking for "1" gives nothing for that group, because its newest row is the one at 9.
std::optional<KibMessageDatabase::Messages> KibMessageDatabase::getLatestMessagesWithType(
    const std::string& msgType) {
    // Grouping first over every kind, then the kind filter on the newest row of each group.
    return query(
        "select * from (select * , max(time) from message group by groupId) where msgType = ? "
        "order by time desc",
        {msgType}, Form::Full, false);
}

// The result has one count per message, in the same order, and covers unread rows of every kind in
// the message's group.
std::optional<std::vector<long long>> KibMessageDatabase::getUnreadCountForMessages(
    const Messages& messages) {
    return countEach(groupIdsOf(messages),
                     "select count(*) from message where groupId = ? and isReaded = 0",
                     std::nullopt);
}

// Newest first. SQLite reads a negative limit as no limit.
std::optional<KibMessageDatabase::Messages> KibMessageDatabase::getPostMessagesLimit(
    long long limit, long long offset) {
    return query(
        "select * from message where msgType = ? or msgType = ? order by time desc limit ? offset "
        "?",
        {"2", "6", limit, offset});
}

// Pages count from 0: index 2 skips 2 * 10 = 20 rows and returns rows 21 to 30.
std::optional<KibMessageDatabase::Messages> KibMessageDatabase::getPostMessageAtIndex(
    long long index) {
    return getPostMessagesLimit(kPageSize, index * kPageSize);
}

// Selects on the trainId column, whereas getMessageUnReadedForTrainId compares the same kind of id
// with groupId.
std::optional<KibMessageDatabase::Messages> KibMessageDatabase::getTrainTopicMessageWithTrainId(
    const std::string& trainId, long long index) {
    return query(
        "select * from message where trainId = ? and (msgType = ? or msgType = ? or msgType = ? or "
        "msgType = ?) order by time desc limit ? offset ?",
        {trainId, "1", "4", "5", "7", kPageSize, index * kPageSize});
}

std::optional<KibMessageDatabase::Messages> KibMessageDatabase::getAdminMessagesWithAdminId(
    const std::string& adminId, long long limit, long long offset) {
    return query(
        "select * from message where userId = ? and msgType = ? order by time desc limit ? offset "
        "?",
        {adminId, "3", limit, offset});
}

// The number of arguments picks the overload: with two, the second is a page index; with three, it
// is the limit.
std::optional<KibMessageDatabase::Messages> KibMessageDatabase::getAdminMessagesWithAdminId(
    const std::string& adminId, long long index) {
    return getAdminMessagesWithAdminId(adminId, kPageSize, index * kPageSize);
}

// Also changes the table, since ungrouped rows are deleted before the count.
long long KibMessageDatabase::getUnreadedMessageCount() {
    return count(kCountUnread, {}, true);
}

// The first callback works on the connection it is handed and touches no member. The second
// receives the object and passes the number to done.
void KibMessageDatabase::getUnreadedMessageCountInBackground(std::function<void(long long)> done) {
    onFileInBackground(
        [](platform::SqliteDatabase& db) {
            db.exec(kDeleteUngrouped);
            auto statement = db.prepare(kCountUnread);
            return lastCount(statement);
        },
        [done = std::move(done)](KibMessageDatabase& self, std::optional<long long> counted) {
            // Without a background result the count is made again directly, so done may still
            // receive -1 if that fails too.
            done(counted ? *counted : self.getUnreadedMessageCount());
        });
}

long long KibMessageDatabase::getUnreadedPostMessageCount() {
    return count(
        "select count (*) from message where (msgType = ? or msgType = ?) and isReaded = 0",
        {"2", "6"});
}

long long KibMessageDatabase::getUnreadedAdminMessageCount() {
    return count("select count (*) from message where msgType = ? and isReaded = 0", {"3"});
}

// The query has no "order by", so callers must not rely on the order of the messages.
std::optional<KibMessageDatabase::Messages> KibMessageDatabase::getMessageUnReadedForTrainId(
    const std::string& trainId) {
    return query(
        "select * from message where groupId = ? and (msgType = ? or msgType = ? or msgType = ? or "
        "msgType = ?) and isReaded = 0",
        {trainId, "1", "7", "4", "5"});
}

// Compares the topic's id with groupId. The queries for users and subscriptions do the same with
// their own ids, and the kind keeps equal ids of different sorts apart.
std::optional<KibMessageDatabase::Messages> KibMessageDatabase::getMessageUnReadedForTopicId(
    const std::string& topicId) {
    return query("select * from message where groupId = ? and msgType = ? and isReaded = 0",
                 {topicId, "2"});
}

std::optional<KibMessageDatabase::Messages> KibMessageDatabase::getMessageUnReadedForUserId(
    const std::string& userId) {
    return query("select * from message where groupId = ? and msgType = ? and isReaded = 0",
                 {userId, "3"});
}

// Gives one entry per unread message, so a topic with three unread messages appears three times.
std::optional<std::vector<std::string>> KibMessageDatabase::getMessageUnreadTopicIdsByGroupId(
    const std::string& groupId) {
    return textColumn("select * from message where groupId = ? and isReaded = 0", {groupId},
                      "topicId", false);
}

// Deletes ungrouped rows first, as the total unread count does, so the ids and that count cover
// the same rows.
std::optional<std::vector<std::string>> KibMessageDatabase::subscribe_getAllUnreadMessageIds() {
    return textColumn("select messageId from message where isReaded = 0", {}, "messageId", true);
}

// In SQL a null msgType is not "different from 8", so an unread row without a kind is left out
// here although the total count includes it.
long long KibMessageDatabase::subscribe_getUnreadCountExceptSubscription() {
    return count("select count (*) from message where isReaded = 0 and msgType != ?", {"8"}, true);
}

// Removed messages are filtered out before grouping, so a group shows its newest message that is
// not removed, and a group with none left disappears.
std::optional<KibMessageDatabase::Messages>
KibMessageDatabase::subscribe_getLatestSubscriptionMessages() {
    return query(
        "select * , max(time) from message where msgType = ? and subscribe_removed = 0 group by "
        "groupId order by time desc",
        {"8"}, Form::Subscription);
}

std::optional<std::vector<long long>>
KibMessageDatabase::subscribe_getUnreadCountForSubscriptionMessages(const Messages& messages) {
    return countEach(groupIdsOf(messages), kUnreadOfSubscription, std::string("8"));
}

// Writes the unread numbers into the given objects. They are set after all counts have succeeded,
// so on false no subscription has been changed.
bool KibMessageDatabase::subscribe_getUnreadCountForSubscriptions(
    const std::vector<std::shared_ptr<WyxSubscription>>& subscriptions) {
    std::vector<nlohmann::json> groupIds;
    for (const auto& subscription : subscriptions) {
        // A null subscription keeps its place in the list, because the loop below matches counts
        // to subscriptions by index.
        groupIds.push_back(subscription ? subscription->subscribeId() : nlohmann::json());
    }
    // The statement's own spelling of the kind's column; SQLite's names know no case.
    auto counts = countEach(
        groupIds, "select count(*) from message where groupId = ? and isReaded = 0 and MsgType = ?",
        std::string("8"));
    if (!counts) return false;
    for (std::size_t i = 0; i < subscriptions.size(); ++i) {
        if (subscriptions[i]) subscriptions[i]->setUnreadNum((*counts)[i]);
    }
    return true;
}

std::optional<KibMessageDatabase::Messages>
KibMessageDatabase::subscribe_getUnreadSubscriptionMsgsWithSubscribeId(
    const std::string& subscribeId) {
    return query("select * from message where groupId = ? and msgType = ? and isReaded = 0",
                 {subscribeId, "8"}, Form::Subscription);
}

// SQLite's "limit a, b" takes the offset first, hence size is bound twice: page 2 of size 10
// becomes "limit 20, 10". Pages count from 0, and a size that cannot be read becomes 0 and gives
// an empty list. Messages marked as removed are included.
std::optional<KibMessageDatabase::Messages>
KibMessageDatabase::subscribe_getAllSubscriptionMsgsWithSubscribeId(const std::string& subscribeId,
                                                                    const KibPage& page) {
    const long long current = integerOf(page.current_page());
    const long long size = integerOf(page.page_size());
    return query(
        "select * from message where msgType = ? and groupId = ? order by time desc limit (? * ?), "
        "?",
        {"8", subscribeId, current, size, size}, Form::Subscription);
}
