#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/foundation/SqliteDatabase.h"

class KibMessageCustom;
class KibPage;
class WyxSubscription;
namespace platform {
class SerialQueue;
}

// The signed-in user's store of timeline messages: Documents/<userId>/messageHistory.sqlite.
// Every operation opens the file, runs its statements and closes it again, on the main thread;
// every value from outside reaches SQLite as a bound parameter. While no user is signed in (or
// the user id is no plain folder name) every operation fails as if the file could not be opened:
// no list, -1, false; so does an operation that waited in vain for another connection's lock
// (a failed read is never an empty one). A file that is no database, whose pages SQLite reports
// damaged or whose `message` table lacks a column the store needs is moved aside
// ("messageHistory.sqlite.damaged…") and a new one is made, at set-up and when a statement finds
// the damage later (the operation then runs once more on the new file); a file another
// connection holds is never moved aside.
class KibMessageDatabase : public std::enable_shared_from_this<KibMessageDatabase> {
  public:
    using Message = std::shared_ptr<KibMessageCustom>;
    using Messages = std::vector<Message>;

    static constexpr std::string_view kFileName = "messageHistory.sqlite";
    static constexpr std::string_view kUnreadMessageChangedNotification =
        "unreadMessageChangedNotification";
    static constexpr std::string_view kSpecialMessageId = "b0b0bc88-52b9-4c5d-a461-9e4102669057";

    // SharedInstances::resetAll() drops it.
    static std::shared_ptr<KibMessageDatabase> sharedDatabase();

    KibMessageDatabase();
    ~KibMessageDatabase();
    KibMessageDatabase(const KibMessageDatabase&) = delete;
    KibMessageDatabase& operator=(const KibMessageDatabase&) = delete;

    // The file of the signed-in user, set up on first use after each change of user; empty
    // while no user is signed in.
    std::string messagePath();

    // Sets the signed-in user's file up on the shared work queue, so that the first operation
    // (the tab bar's unread count, on the main thread) finds it ready. An operation that comes
    // first sets the file up itself, as ever; a file found damaged is left to the next operation.
    void setUpInBackground();

    // How long an operation waits for another connection's lock before it fails.
    void setBusyTimeoutMilliseconds(int milliseconds) { busyTimeout_ = milliseconds; }

    // Posts "unreadMessageChangedNotification" with no object and no user info.
    void unreadMessagechanged();

    // Writing.
    bool insertMessages(const Messages& messages);
    // Into the file of that user, signed in or not: a poll's reply lands where it was asked for.
    bool insertMessagesForUser(const Messages& messages, const std::string& userId);
    // The same for a poll's reply, with the rows written on the store's own queue when the
    // user's file is set up already (else here and now, as above); `done` gets the result on the
    // main thread once the rows are in, after the log and the notification of a success. Every
    // other operation waits for such a write before it opens the file, so each sees the store as
    // if the write had run at once.
    void insertMessagesForUserInBackground(const Messages& messages, const std::string& userId,
                                           std::function<void(bool)> done);
    bool deletePostMessage(const std::string& messageId);
    bool deleteAdminMessagesWithUserId(const std::string& userId);
    bool deleteTrainMessagesWithTrainId(const std::string& trainId);
    bool updateMessageReadedForMessageId(const std::string& messageId);
    bool updateMessageReadedForTopicId(const std::string& topicId);
    bool updateMessageReadedForUserId(const std::string& userId);
    bool updateMessageReadedForTopicByTopicId(const std::string& topicId);
    bool updateMessageReadedForTrainId(const std::string& trainId);
    bool subscribe_updateReadedWithMessageIds(const std::vector<std::string>& messageIds);
    bool subscribe_updateSubscriptionMsgsReadedWithSubscribeId(const std::string& subscribeId);
    bool subscribe_markSubscriptionMsgsRemovedWithSubscribeId(const std::string& subscribeId);
    bool subscribe_deleteSpecialMessages();
    // The same, run on the store's queue (with the file's set-up, when this process has not
    // met the file yet); a failure there is left to the operation above, here on the main
    // thread, which moves a damaged file aside as ever.
    void subscribe_deleteSpecialMessagesInBackground();

    // Reading; lists newest first. Nothing when the file cannot be opened, -1 for a count.
    std::optional<Messages> getLatestMessages();
    std::optional<Messages> getLatestMessagesWithType(const std::string& msgType);
    std::optional<std::vector<long long>> getUnreadCountForMessages(const Messages& messages);
    std::optional<Messages> getPostMessagesLimit(long long limit, long long offset);
    std::optional<Messages> getPostMessageAtIndex(long long index);
    std::optional<Messages> getTrainTopicMessageWithTrainId(const std::string& trainId,
                                                            long long index);
    std::optional<Messages> getAdminMessagesWithAdminId(const std::string& adminId, long long limit,
                                                        long long offset);
    std::optional<Messages> getAdminMessagesWithAdminId(const std::string& adminId,
                                                        long long index);
    long long getUnreadedMessageCount();
    // The same count made on the store's queue, after the writes queued before it; `done` hears
    // it on the main thread. A count that fails there is made again here by the operation above,
    // so `done` hears what it would have answered. Nothing is heard once the store is gone.
    void getUnreadedMessageCountInBackground(std::function<void(long long)> done);
    long long getUnreadedPostMessageCount();
    long long getUnreadedAdminMessageCount();
    std::optional<Messages> getMessageUnReadedForTrainId(const std::string& trainId);
    std::optional<Messages> getMessageUnReadedForTopicId(const std::string& topicId);
    std::optional<Messages> getMessageUnReadedForUserId(const std::string& userId);
    std::optional<std::vector<std::string>> getMessageUnreadTopicIdsByGroupId(
        const std::string& groupId);
    std::optional<std::vector<std::string>> subscribe_getAllUnreadMessageIds();
    long long subscribe_getUnreadCountExceptSubscription();
    std::optional<Messages> subscribe_getLatestSubscriptionMessages();
    std::optional<std::vector<long long>> subscribe_getUnreadCountForSubscriptionMessages(
        const Messages& messages);
    // Writes each subscription's count of unread articles into its unreadNum; false (and no
    // count written) when the file cannot be read.
    bool subscribe_getUnreadCountForSubscriptions(
        const std::vector<std::shared_ptr<WyxSubscription>>& subscriptions);
    std::optional<Messages> subscribe_getUnreadSubscriptionMsgsWithSubscribeId(
        const std::string& subscribeId);
    std::optional<Messages> subscribe_getAllSubscriptionMsgsWithSubscribeId(
        const std::string& subscribeId, const KibPage& page);

  private:
    using Values = std::initializer_list<platform::SqliteValue>;
    using Work = std::function<bool(platform::SqliteDatabase&)>;
    // Work on the store's queue: its answer, or nothing when it failed.
    using QueuedWork = std::function<std::optional<long long>(platform::SqliteDatabase&)>;
    enum class Notify { No, Now, AfterOneSecond };
    enum class Form { Full, Subscription };

    // The signed-in user's file, not yet set up.
    std::optional<std::filesystem::path> userPath() const;
    // A connection to the user's file, set up first when met for the first time. Nothing when
    // no user is signed in, the file cannot be opened or is held by another connection; logs
    // "open database failed" then when `logFailure`.
    std::unique_ptr<platform::SqliteDatabase> open(bool logFailure);
    // Runs `work` (false: it failed) on a new connection. When its failure says the file is
    // damaged, the file is moved aside, set up anew and `work` runs once more.
    bool onFile(bool logFailure, const Work& work);
    // Runs `work` on a connection of the store's queue, after the writes queued before it, and
    // hands its answer to `done` on the main thread while the store lives. The file is set up
    // there first when this process has not set it up; nothing is answered (and nothing is
    // written) when no user is signed in, the file cannot be set up or opened, or `work` fails.
    // A file found damaged is left to the main thread's next operation.
    void onFileInBackground(
        QueuedWork work, std::function<void(KibMessageDatabase&, std::optional<long long>)> done);
    void notify(Notify when);

    bool change(std::string_view sql, Values values, Notify when, bool logFailure = true);
    std::optional<Messages> query(std::string_view sql, Values values, Form form = Form::Full,
                                  bool logFailure = true);
    long long count(std::string_view sql, Values values, bool deleteUngrouped = false);
    std::optional<std::vector<long long>> countEach(const std::vector<nlohmann::json>& groupIds,
                                                    std::string_view sql,
                                                    const std::optional<std::string>& kind);
    std::optional<std::vector<std::string>> textColumn(std::string_view sql, Values values,
                                                       std::string_view column,
                                                       bool deleteUngrouped);
    // Nothing when the file turned out damaged; otherwise whether every row was written.
    static std::optional<bool> insertAll(platform::SqliteDatabase& db, const Messages& messages);
    // The background write's end on the main thread.
    void backgroundInsertEnded(std::optional<bool> inserted, bool opened, const Messages& messages,
                               const std::string& userId, const std::function<void(bool)>& done);
    // Waits until the writes handed to the store's queue have run.
    void waitForWrites();

    std::optional<std::filesystem::path> setUpPath_;
    // The user whose file the operations reach for a moment instead of the signed-in one's.
    std::optional<std::string> userOverride_;
    // Long enough for the reading connection that an observer opens while a writer's is idle,
    // and for another connection's short write.
    int busyTimeout_ = 2000;
    // The poll's writes, one after the other; made at the first. Last, so that it finishes what
    // it holds before the rest goes.
    std::unique_ptr<platform::SerialQueue> writes_;
};
