/*
 * Exercises the per-user message store against real SQLite files in a temporary sandbox. The
 * fixture's startProcess resets the shared instances but keeps the sandbox, so a test can act out
 * a restart, while signIn changes only the user id within one process. Delayed notifications are
 * driven by running the main loop on a virtual clock, and background work is awaited by running
 * that loop until idle. Tests typically write batches built by messages(), then read back ids,
 * counts and posted notifications.
 */
#include "app/message/KibMessageDatabase.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/gateway/model/KibPage.h"
#include "app/message/model/KibMessageCustom.h"
#include "app/message/model/WyxSubscription.h"
#include "app/session/UserDefault.h"
#include "app/support/LogCapture.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/SqliteDatabase.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WorkQueue.h"

using nlohmann::json;
using platform::SqliteDatabase;
namespace fs = std::filesystem;

namespace {

const std::string kChanged = "unreadMessageChangedNotification";

// One message in short form. As an aggregate it can be written {"a-1", "3", 1, {{"userId",
// "admin"}}}, which leaves the content at "text"; the extension's keys decide which group the
// message belongs to.
struct Sample {
    std::string id;
    std::string kind;
    long long time = 0;
    json extension = json::object();
    std::string content = "text";
};

KibMessageDatabase::Message message(const Sample& sample) {
    json extension = sample.extension;
    // The kind travels inside the extension as msgType, so this line would overwrite a msgType
    // that a sample had set there itself.
    extension["msgType"] = sample.kind;
    return makeModel<KibMessageCustom>(json{{"i", sample.id},
                                            {"e", sample.time},
                                            {"t", "title"},
                                            {"c", sample.content},
                                            {"k", 0},
                                            {"x", extension}});
}

KibMessageDatabase::Messages messages(const std::vector<Sample>& samples) {
    KibMessageDatabase::Messages out;
    for (const auto& sample : samples) out.push_back(message(sample));
    return out;
}

std::vector<std::string> idsOf(const std::optional<KibMessageDatabase::Messages>& list) {
    std::vector<std::string> ids;
    // A missing list is how a failed read answers. The marker entry keeps it from comparing equal
    // to an empty list, which is a successful read without rows.
    if (!list) return {"(no list)"};
    // get<std::string>() throws on a null id, so a list that may hold such rows has to be looked
    // at directly instead.
    for (const auto& m : *list) ids.push_back(m->messageId().get<std::string>());
    return ids;
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    // An ofstream doesn't create folders, and the user's folder isn't there before the store has
    // been set up for that user.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class KibMessageDatabaseTest : public testing::Test {
  protected:
    void SetUp() override { startProcess("u-1"); }
    void TearDown() override { platform::SharedInstances::resetAll(); }

    // As after a restart: every shared instance made again, the same sandbox.
    void startProcess(const std::optional<std::string>& userId) {
        // The reset comes first so that the user and the store fetched after it are new ones.
        // Clearing the posts last keeps anything posted during the start out of changes().
        platform::SharedInstances::resetAll();
        platform::Sandbox::setCurrent(box);
        platform::RunLoop::main().setClock(clock);
        UserDefault::sharedUser()->setUserId(userId);
        center().clearPosts();
    }
    // Unlike startProcess this keeps the store object, so the store has to notice by itself that
    // the user has changed.
    void signIn(const std::string& userId) { UserDefault::sharedUser()->setUserId(userId); }
    fs::path fileOf(const std::string& userId) const {
        return box->documents() / userId / "messageHistory.sqlite";
    }
    static platform::NotificationCenter& center() {
        return platform::NotificationCenter::defaultCenter();
    }
    // Counts the posts since the last clearPosts(), so a test that needs a fresh count clears them
    // first.
    static std::size_t changes() { return center().posts(kChanged).size(); }
    static KibMessageDatabase& store() { return *KibMessageDatabase::sharedDatabase(); }

    // The sandbox and clock belong to the fixture object and outlive each startProcess, which is
    // why files survive a restart. A new fixture object is made for each test, so tests don't
    // share files.
    std::shared_ptr<platform::Sandbox> box = platform::Sandbox::makeTemporary();
    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
};

TEST_F(KibMessageDatabaseTest, StoredMessagesComeBackAfterARestart) {
    const json extension = {{"trainId", "c-1"},
                            {"topicId", "t-1"},
                            {"userId", "u-9"},
                            {"trainName", "青年干部班"},
                            {"userName", "王老师"}};
    ASSERT_TRUE(store().insertMessages({message({"m-1", "1", 1000, extension, "请于周一报到"})}));
    EXPECT_EQ(store().messagePath(), fileOf("u-1").string());
    // Without this restart the answers could come from memory; after it, they have to be read from
    // the file.
    startProcess("u-1");
    auto list = store().getTrainTopicMessageWithTrainId("c-1", 0);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    const auto& back = *list->front();
    EXPECT_EQ(back.messageId(), "m-1");
    EXPECT_EQ(back.time(), 1000);
    EXPECT_EQ(back.content(), "请于周一报到");
    // The extension holds a class, a topic and a sender. For kind "1" the group is the class id,
    // not the topic "t-1" or the sender "u-9".
    EXPECT_EQ(back.groupId(), "c-1");
    EXPECT_EQ(back.isReaded(), false);
    ASSERT_TRUE(back.extend());
    EXPECT_EQ(back.extend()->trainName(), "青年干部班");
    EXPECT_EQ(back.extend()->userName(), "王老师");
    EXPECT_EQ(back.extend()->topicId(), "t-1");
}

TEST_F(KibMessageDatabaseTest, EachKindReplacesWhatItsRuleSays) {
    struct Case {
        const char* what;
        // Each sample is inserted in a call of its own, so a rule is tested against a row that is
        // already stored.
        std::vector<Sample> batches;
        std::vector<std::string> postIds, trainIds, adminIds;
    } cases[] = {
        {"two messages of one administrator leave the later one",
         {{"a-1", "3", 1, {{"userId", "admin"}}}, {"a-2", "3", 2, {{"userId", "admin"}}}},
         {},
         {},
         {"a-2"}},
        {"an announcement replaces a pushed topic about the same topic",
         {{"p-1", "4", 1, {{"trainId", "c"}, {"topicId", "t"}}},
          {"p-2", "1", 2, {{"trainId", "c"}, {"topicId", "t"}}}},
         {},
         {"p-2"},
         {}},
        {"pick-up notices without a topic both stay",
         {{"k-1", "7", 1, {{"trainId", "c"}}}, {"k-2", "7", 2, {{"trainId", "c"}}}},
         {},
         {"k-2", "k-1"},
         {}},
        {"a re-delivered reply replaces itself",
         {{"r-1", "2", 1, {{"topicId", "t"}}}, {"r-1", "2", 5, {{"topicId", "t"}}}},
         {"r-1"},
         {},
         {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A user per case, "rule-0", "rule-1" and so on, gives each case an empty file.
        startProcess("rule-" + std::to_string(n++));
        for (const auto& sample : c.batches) {
            EXPECT_TRUE(store().insertMessages({message(sample)})) << c.what;
        }
        // Lists come newest first: the two pick-up notices at times 1 and 2 are expected as k-2,
        // k-1. Checking the three lists in each case also shows that a message doesn't turn up in
        // a list of another sort.
        EXPECT_EQ(idsOf(store().getPostMessageAtIndex(0)), c.postIds) << c.what;
        EXPECT_EQ(idsOf(store().getTrainTopicMessageWithTrainId("c", 0)), c.trainIds) << c.what;
        EXPECT_EQ(idsOf(store().getAdminMessagesWithAdminId("admin", 0)), c.adminIds) << c.what;
    }
}

TEST_F(KibMessageDatabaseTest, AFailedInsertKeepsTheBatchsOtherRowsButReportsNoAndStaysSilent) {
    LogCapture log;
    // The third row repeats the id x-1. Kind "6" doesn't replace its earlier row as a re-delivered
    // reply of kind "2" does, so the row is refused, and x-3 after it must still be stored.
    auto batch = messages({{"x-1", "6", 1, {{"topicId", "t"}}},
                           {"x-2", "3", 2, {{"userId", "admin"}}},
                           {"x-1", "6", 3, {{"topicId", "t"}}},
                           {"x-3", "2", 4, {{"topicId", "t"}}}});
    EXPECT_FALSE(store().insertMessages(batch));
    EXPECT_EQ(changes(), 0u);
    EXPECT_EQ(idsOf(store().getPostMessageAtIndex(0)), (std::vector<std::string>{"x-3", "x-1"}));
    EXPECT_EQ(idsOf(store().getAdminMessagesWithAdminId("admin", 0)),
              std::vector<std::string>{"x-2"});
    // The rows x-1, x-2 and x-3 are in the file, although the call as a whole reported failure.
    EXPECT_EQ(store().getUnreadedMessageCount(), 3);
    EXPECT_TRUE(log.texts().empty());
    EXPECT_TRUE(store().insertMessages(messages({{"x-4", "6", 5, {{"topicId", "t"}}}})));
    EXPECT_EQ(changes(), 1u);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"insert data success"});
    // An empty batch succeeds but changes nothing, so the number of notifications stays at 1.
    EXPECT_TRUE(store().insertMessages({}));
    EXPECT_EQ(changes(), 1u);
}

// A poll's reply written on the store's queue: the completion hears after the log and the
// notification, an operation that comes meanwhile sees the rows, and a reply for a file not set
// up in this process is written at once, as a main-thread insert.
TEST_F(KibMessageDatabaseTest, APollsReplyWrittenInTheBackgroundIsSeenByEveryLaterOperation) {
    LogCapture log;
    std::vector<std::string> heard;
    // Records the result together with the notifications and log lines counted at that moment.
    // "done2 2" thus means that the second write's notification and log line were both there
    // before its completion ran.
    const auto done = [&](bool ok) {
        heard.push_back((ok ? "done" : "failed") + std::to_string(changes()) + " " +
                        std::to_string(log.texts().size()));
    };
    // Not set up yet in this process: written here and now.
    store().insertMessagesForUserInBackground(messages({{"p-1", "6", 1, {{"topicId", "t"}}}}),
                                              "u-1", done);
    EXPECT_EQ(heard, std::vector<std::string>{"done1 1"});
    store().insertMessagesForUserInBackground(
        messages({{"p-2", "6", 2, {{"topicId", "t"}}}, {"p-3", "6", 3, {{"topicId", "t"}}}}), "u-1",
        done);
    // The run loop hasn't run since the write was queued, yet the count must be 3: p-1 and the two
    // queued rows. An operation on the main thread can't overlook a write that is still on its
    // way.
    EXPECT_EQ(store().getUnreadedPostMessageCount(), 3);
    ASSERT_TRUE(platform::RunLoop::main().runUntilIdle(5.0));
    EXPECT_EQ(heard, (std::vector<std::string>{"done1 1", "done2 2"}));
    EXPECT_EQ(log.texts(), std::vector<std::string>(2, "insert data success"));
    // A batch with a row refused reports no, and says nothing.
    store().insertMessagesForUserInBackground(messages({{"p-3", "6", 4, {{"topicId", "t"}}}}),
                                              "u-1", done);
    ASSERT_TRUE(platform::RunLoop::main().runUntilIdle(5.0));
    // The id p-3 is already stored and kind "6" doesn't replace, so the row is refused; both
    // counters stay at 2.
    EXPECT_EQ(heard.back(), "failed2 2");
    // Into the asking user's file, whoever is signed in now.
    signIn("u-2");
    store().insertMessagesForUserInBackground(messages({{"p-4", "6", 5, {{"topicId", "t"}}}}),
                                              "u-1", done);
    ASSERT_TRUE(platform::RunLoop::main().runUntilIdle(5.0));
    // The file of u-2 has no rows, because p-4 went to the user named in the call and not to the
    // one signed in.
    EXPECT_EQ(store().getUnreadedPostMessageCount(), 0);
    signIn("u-1");
    // These are p-1 to p-4; the refused second p-3 added no row.
    EXPECT_EQ(store().getUnreadedPostMessageCount(), 4);
}

TEST_F(KibMessageDatabaseTest, HostileTextRoundTripsAndHostileArgumentsMatchNothingElse) {
    // The last text is given its length, 3 + 1 + 6 = 10, because a plain C string would end at the
    // NUL. Each text is used as content, topic id and title, so both the columns and the stored
    // extension are covered.
    const std::string texts[] = {
        "it's \"quoted\"; drop table message; --",
        "'); delete from message where 1=1; --",
        "x' or '1'='1",
        "?, ?, ?); select * from version; /* */",
        "反斜杠 \\ 百分号 % 下划线 _ \t\n\r",
        std::string("nul\0inside", 10),
    };
    long long time = 0;
    for (const auto& text : texts) {
        Sample sample{
            "h-" + std::to_string(time), "6", time, {{"topicId", text}, {"title", text}}, text};
        ASSERT_TRUE(store().insertMessages({message(sample)})) << text;
        ++time;
    }
    auto list = store().getPostMessagesLimit(100, 0);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), std::size(texts));
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        // The times rise with the index and the list is newest first, so the order is reversed:
        // with six texts, text 0 is at position 5 and text 5 at position 0.
        const auto& back = *(*list)[std::size(texts) - 1 - i];
        EXPECT_EQ(back.content(), texts[i]);
        EXPECT_EQ(back.extend()->topicId(), texts[i]);
        EXPECT_EQ(back.extend()->title(), texts[i]);
    }
    ASSERT_TRUE(store().updateMessageReadedForTopicId("x' or '1'='1"));
    // Just one message has this text as its topic id, so five of six stay unread. Had the argument
    // been read as SQL, its condition would have matched every row.
    EXPECT_EQ(store().getUnreadedPostMessageCount(), static_cast<long long>(std::size(texts)) - 1);
    // A deletion that matches no row still succeeds, so it's the unchanged list size that shows
    // the argument was taken as plain text.
    ASSERT_TRUE(store().deletePostMessage("' or 1=1 --"));
    EXPECT_EQ(store().getPostMessagesLimit(100, 0)->size(), std::size(texts));
}

TEST_F(KibMessageDatabaseTest, WithoutAUserEveryOperationFailsAndNothingIsWritten) {
    struct User {
        // An id has to serve as one folder name under documents. A separator or ".." would lead
        // elsewhere, so such ids count as no user, just as a missing or empty one does.
        std::optional<std::string> id;
    } users[] = {{std::nullopt}, {""}, {"../escape"}, {"a/b"}, {".."}};
    for (const auto& user : users) {
        startProcess(user.id);
        LogCapture log;
        auto& s = store();
        EXPECT_EQ(s.messagePath(), "");
        EXPECT_FALSE(s.insertMessages(messages({{"m", "1", 1, {{"trainId", "c"}}}})));
        // With nothing to write no file is needed, so an empty batch succeeds even here.
        EXPECT_TRUE(s.insertMessages({}));
        EXPECT_FALSE(s.updateMessageReadedForMessageId("m"));
        EXPECT_FALSE(s.deletePostMessage("m"));
        EXPECT_FALSE(s.subscribe_deleteSpecialMessages());
        EXPECT_FALSE(s.subscribe_updateReadedWithMessageIds({"m"}));
        // A failed count is -1 and a failed list is an empty optional, so callers can tell failure
        // from a store without messages.
        EXPECT_EQ(s.getUnreadedMessageCount(), -1);
        EXPECT_EQ(s.subscribe_getUnreadCountExceptSubscription(), -1);
        EXPECT_FALSE(s.getLatestMessages());
        EXPECT_FALSE(s.getPostMessageAtIndex(0));
        EXPECT_FALSE(s.subscribe_getAllUnreadMessageIds());
        EXPECT_FALSE(s.getUnreadCountForMessages(messages({{"m", "1"}})));
        EXPECT_EQ(changes(), 0u);
        EXPECT_FALSE(log.texts().empty());
        for (const auto& line : log.texts()) EXPECT_EQ(line, "open database failed");
    }
    // The stores' writes done, so that no file of theirs is half made while the files count.
    platform::UserDefaults::flushStandard();
    platform::Keychain::flushStandard();
    std::size_t files = 0;
    std::error_code noFolder;
    // With the error code passed in, a root that can't be opened gives an empty loop instead of an
    // exception. Files ending in .json are allowed; any other regular file raises the count.
    for (const auto& entry : fs::recursive_directory_iterator(box->root(), noFolder)) {
        files += entry.is_regular_file() && entry.path().extension() != ".json";
    }
    EXPECT_EQ(files, 0u);
    // This is the path an empty user id would give if it were simply joined in as a folder name.
    EXPECT_FALSE(fs::exists(box->documents() / "messageHistory.sqlite"));
}

TEST_F(KibMessageDatabaseTest, AnUntrustworthyFileIsMovedAsideAndANewStoreMade) {
    struct Case {
        const char* what;
        // Runs before the store first opens the path, so the store meets the prepared file during
        // its own set-up.
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"words", [](const fs::path& p) { writeBytes(p, "not a database, just words\n"); }},
        {"a truncated header",
         [](const fs::path& p) {
             // The first 16 bytes are SQLite's file signature with its closing NUL, so the file
             // passes a look at the signature alone. The bytes after it don't form a usable
             // header.
             writeBytes(p, std::string("SQLite format 3\0", 16) + std::string(600, '\xff'));
         }},
        {"a message table without the store's columns",
         [](const fs::path& p) {
             fs::create_directories(p.parent_path());
             // The connection is a temporary that closes at the end of the statement, so it
             // doesn't hold the file when the store opens it.
             SqliteDatabase::open(p)->exec("create table message (id integer, body text)");
         }},
        {"a current version but no message table",
         [](const fs::path& p) {
             fs::create_directories(p.parent_path());
             // The version number alone mustn't convince the store: here it says 1 although there
             // is no message table at all.
             SqliteDatabase::open(p)->exec(
                 "create table version (versionId integer primary key); insert into version "
                 "values (1)");
         }},
        {"a message table whose id is no key",
         [](const fs::path& p) {
             fs::create_directories(p.parent_path());
             // The columns are in place and only the primary key on messageId is missing. Without
             // that key a second row with the same id would be accepted, so the store can't work
             // with this table.
             SqliteDatabase::open(p)->exec(
                 "create table message (messageId text, time integer, groupId text, title text, "
                 "content text, isReaded integer, msgType text, trainId text, trainingType text, "
                 "isGreat integer, topicId text, userId text, others blob, subscribe_removed "
                 "blob)");
         }},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string user = "v-" + std::to_string(n++);
        const auto path = fileOf(user);
        c.make(path);
        startProcess(user);
        EXPECT_EQ(store().getUnreadedMessageCount(), 0) << c.what;
        // The old file is kept under a new name and not deleted.
        EXPECT_TRUE(fs::exists(path.string() + ".damaged")) << c.what;
        EXPECT_TRUE(store().insertMessages(messages({{"m", "6", 1, {{"topicId", "t"}}}})))
            << c.what;
        // The same message again must be refused, which shows that the new table has its key on
        // the id.
        EXPECT_FALSE(store().insertMessages(messages({{"m", "6", 1, {{"topicId", "t"}}}})))
            << c.what;
        EXPECT_EQ(store().getUnreadedPostMessageCount(), 1) << c.what;
    }
}

TEST_F(KibMessageDatabaseTest, AnOlderFileGainsTheLaterColumnAndKeepsItsRows) {
    // The table made below lacks subscribe_removed whichever version row is there: none, 1, 0 or
    // -1. The store has to add the column in each case, so it can't rely on the number alone.
    const char* versions[] = {"", "insert into version values (1);",
                              "insert into version values (0);",
                              "insert into version values (-1);"};
    int n = 0;
    for (const char* version : versions) {
        const std::string user = "old-" + std::to_string(n++);
        const auto path = fileOf(user);
        fs::create_directories(path.parent_path());
        {
            // The inner block closes this connection before the store opens the same file.
            auto db = SqliteDatabase::open(path);
            ASSERT_TRUE(db->exec(
                std::string("create table version (versionId integer primary key);") + version +
                "create table message (messageId text primary key, time integer, groupId text, "
                "title text, content text, isReaded integer, msgType text, trainId text, "
                "trainingType text, isGreat integer, topicId text, userId text, others blob);"
                "insert into message (messageId, time, groupId, content, isReaded, msgType, "
                "others) values ('s-old', 5, 'sub', 'old article', 0, '8', '{}')"));
        }
        startProcess(user);
        EXPECT_EQ(store().getUnreadedMessageCount(), 1) << version;
        EXPECT_FALSE(fs::exists(path.string() + ".damaged")) << version;
        EXPECT_TRUE(SqliteDatabase::open(path)->columnExists("message", "subscribe_removed"));
        // The old subscription gains the column's default and stays in the message centre.
        EXPECT_EQ(idsOf(store().subscribe_getLatestSubscriptionMessages()),
                  std::vector<std::string>{"s-old"})
            << version;
        EXPECT_TRUE(store().insertMessages(
            messages({{"s-new", "8", 9, {{"subscribeId", "sub"}, {"subscribeName", "n"}}}})));
        // The list has one row per subscription: s-new at time 9 now stands for the group in place
        // of s-old at time 5.
        EXPECT_EQ(idsOf(store().subscribe_getLatestSubscriptionMessages()),
                  std::vector<std::string>{"s-new"})
            << version;
        KibPage page;
        // Pages count from 0. With one row to a page, page 0 holds s-new and page 1 the older
        // s-old.
        page.setCurrent_page(0);
        page.setPage_size(1);
        EXPECT_EQ(idsOf(store().subscribe_getAllSubscriptionMsgsWithSubscribeId("sub", page)),
                  std::vector<std::string>{"s-new"});
        page.setCurrent_page(1);
        EXPECT_EQ(idsOf(store().subscribe_getAllSubscriptionMsgsWithSubscribeId("sub", page)),
                  std::vector<std::string>{"s-old"});
    }
}

TEST_F(KibMessageDatabaseTest, NotificationsComeAtOnceOrAfterOneSecondAsEachChangeSays) {
    ASSERT_TRUE(store().insertMessages(messages({{"a", "3", 1, {{"userId", "admin"}}},
                                                 {"b", "1", 2, {{"trainId", "c"}}},
                                                 {"r", "2", 3, {{"topicId", "t"}}}})));
    struct Case {
        const char* what;
        std::function<bool()> change;
        // Read marks are announced at once, removals and deletions after one second. The removed
        // subscription "s" has no rows here, yet the change succeeds and is still announced.
        bool delayed;
    } cases[] = {
        {"read by id", [] { return store().updateMessageReadedForMessageId("a"); }, false},
        {"read by class", [] { return store().updateMessageReadedForTrainId("c"); }, false},
        {"read by sender", [] { return store().updateMessageReadedForUserId("admin"); }, false},
        {"read by ids", [] { return store().subscribe_updateReadedWithMessageIds({"r"}); }, false},
        {"removed subscription",
         [] { return store().subscribe_markSubscriptionMsgsRemovedWithSubscribeId("s"); }, true},
        {"deleted reply", [] { return store().deletePostMessage("r"); }, true},
        {"deleted class", [] { return store().deleteTrainMessagesWithTrainId("c"); }, true},
        {"deleted sender", [] { return store().deleteAdminMessagesWithUserId("admin"); }, true},
    };
    for (const auto& c : cases) {
        center().clearPosts();
        ASSERT_TRUE(c.change()) << c.what;
        EXPECT_EQ(changes(), c.delayed ? 0u : 1u) << c.what;
        // The two runs stop at 0.9 and 1.1 seconds, on either side of the one-second delay. For
        // the immediate changes they also show that no second notification follows.
        platform::RunLoop::main().runFor(0.9);
        EXPECT_EQ(changes(), c.delayed ? 0u : 1u) << c.what;
        platform::RunLoop::main().runFor(0.2);
        EXPECT_EQ(changes(), 1u) << c.what;
    }
    center().clearPosts();
    // This removal succeeds without a special message in the file and posts nothing, neither at
    // once nor within the two seconds that follow.
    EXPECT_TRUE(store().subscribe_deleteSpecialMessages());
    EXPECT_EQ(store().getUnreadedMessageCount(), 0);
    platform::RunLoop::main().runFor(2);
    EXPECT_EQ(changes(), 0u);
}

TEST_F(KibMessageDatabaseTest, CountsFollowGroupsAndUnknownKindsGoAtTheFullCount) {
    ASSERT_TRUE(store().insertMessages(messages({{"a-1", "1", 1, {{"trainId", "c"}}},
                                                 {"k-1", "7", 2, {{"trainId", "c"}}},
                                                 {"z-1", "9", 3, {{"trainId", "c"}}},
                                                 {"s-1", "8", 4, {{"subscribeId", "s"}}},
                                                 {"s-2", "8", 5, {{"subscribeId", "s"}}}})));
    // The message passed in only names a group; its id "any" isn't stored. Class c has a-1 and k-1
    // unread, which makes 2, and z-1 of kind "9" isn't counted.
    EXPECT_EQ(store().getUnreadCountForMessages(messages({{"any", "4", 0, {{"trainId", "c"}}}})),
              std::vector<long long>{2});
    EXPECT_EQ(store().subscribe_getUnreadCountExceptSubscription(), 2);
    EXPECT_EQ(store().subscribe_getAllUnreadMessageIds()->size(), 4u);
    // The count takes in a-1, k-1, s-1 and s-2, but not z-1.
    EXPECT_EQ(store().getUnreadedMessageCount(), 4);
    EXPECT_EQ(idsOf(store().getLatestMessagesWithType("7")), std::vector<std::string>{"k-1"});
    // One row stands for class c: k-1 at time 2 is shown, although z-1 came in with time 3.
    // Subscriptions don't appear in this list.
    EXPECT_EQ(idsOf(store().getLatestMessages()), std::vector<std::string>{"k-1"});
    // A removed subscription comes back with its next article; its older ones stay removed.
    ASSERT_TRUE(store().subscribe_markSubscriptionMsgsRemovedWithSubscribeId("s"));
    EXPECT_EQ(idsOf(store().subscribe_getLatestSubscriptionMessages()), std::vector<std::string>{});
    // The time 0 is earlier than that of s-1 and s-2, so s-3 can't win by being newest. It's shown
    // because the older two are marked as removed.
    ASSERT_TRUE(store().insertMessages(messages({{"s-3", "8", 0, {{"subscribeId", "s"}}}})));
    EXPECT_EQ(idsOf(store().subscribe_getLatestSubscriptionMessages()),
              std::vector<std::string>{"s-3"});
    // Only s-3 counts here; the removed s-1 and s-2 are still unread but left out.
    EXPECT_EQ(store().subscribe_getUnreadCountForSubscriptionMessages(
                  messages({{"x", "8", 0, {{"subscribeId", "s"}}}})),
              std::vector<long long>{1});
}

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that can't be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The set-up run ahead on the work queue, as the app starts it at launch and at sign-in.
void setUpAhead(KibMessageDatabase& store) {
    store.setUpInBackground();
    // The queue is drained first so that the file work is done, then the loop runs so that the
    // result reaches the store on the main thread.
    platform::WorkQueue::drainAll();
    ASSERT_TRUE(platform::RunLoop::main().runUntilIdle(5.0));
}

TEST_F(KibMessageDatabaseTest, ASetUpAheadMakesTheFileAndLeavesDamageToTheFirstOperation) {
    setUpAhead(store());
    EXPECT_TRUE(fs::exists(fileOf("u-1")));
    ASSERT_TRUE(store().insertMessages(messages({{"m-1", "6", 1, {{"topicId", "t"}}}})));
    // Set up once, the file is only read by the next start's set-up: not a byte changes.
    const auto before = bytesOf(fileOf("u-1"));
    startProcess("u-1");
    setUpAhead(store());
    EXPECT_EQ(store().getUnreadedPostMessageCount(), 1);
    EXPECT_EQ(bytesOf(fileOf("u-1")), before);
    // A file that is no database is not touched in the background; the first operation moves
    // it aside and starts anew, as it does without a set-up ahead.
    writeBytes(fileOf("u-2"), "not a database, just words\n");
    startProcess("u-2");
    setUpAhead(store());
    // The background set-up has met the bad file by now and must have left it in place; the count
    // that follows is the first operation, and that one moves it.
    EXPECT_FALSE(fs::exists(fileOf("u-2").string() + ".damaged"));
    EXPECT_EQ(store().getUnreadedMessageCount(), 0);
    EXPECT_TRUE(fs::exists(fileOf("u-2").string() + ".damaged"));
    // A set-up that comes back after a change of user does not stand for the new user's file.
    startProcess("u-3");
    store().setUpInBackground();
    // The user changes while the set-up for u-3 is still under way, so its result arrives when u-4
    // is signed in.
    signIn("u-4");
    platform::WorkQueue::drainAll();
    ASSERT_TRUE(platform::RunLoop::main().runUntilIdle(5.0));
    EXPECT_FALSE(fs::exists(fileOf("u-4")));
    // The store has to set up the file of u-4 here. If it took the finished set-up of u-3 for the
    // current user's, this insert would meet a file that was never prepared.
    ASSERT_TRUE(store().insertMessages(messages({{"m-4", "6", 1, {{"topicId", "t"}}}})));
    EXPECT_EQ(store().getUnreadedPostMessageCount(), 1);
    signIn("u-3");
    EXPECT_EQ(store().getUnreadedPostMessageCount(), 0);
}

// What the queue's count and the queue's removal of the special message leave behind, on a file
// this process has set up, one it has not met, one that is no database and without a user: each
// as the same operation on the main thread would have left it.
TEST_F(KibMessageDatabaseTest, TheQueuesCountAndRemovalAnswerAsTheMainThreadsOwn) {
    const std::string special(KibMessageDatabase::kSpecialMessageId);
    struct Case {
        const char* what;
        std::optional<std::string> user;
        // Brings the file into the state named by the case. Where messages are stored, the special
        // one is among them, so count is one less than the number inserted, for example 3 - 1 = 2
        // for q-2.
        std::function<void(KibMessageDatabase&, const fs::path&)> before;
        long long count;
        bool movedAside;
    } cases[] = {
        {"a file set up in this process", "q-1",
         [&](KibMessageDatabase& s, const fs::path&) {
             ASSERT_TRUE(s.insertMessages(messages(
                 {{"m-1", "6", 1, {{"topicId", "t"}}}, {special, "6", 2, {{"topicId", "t"}}}})));
         },
         1, false},
        {"a file not met since the start", "q-2",
         [&](KibMessageDatabase& s, const fs::path&) {
             ASSERT_TRUE(s.insertMessages(messages({{"m-1", "6", 1, {{"topicId", "t"}}},
                                                    {"m-2", "6", 2, {{"topicId", "t"}}},
                                                    {special, "6", 3, {{"topicId", "t"}}}})));
             // The restart makes a new store that hasn't set this file up. The calls after it
             // fetch store() again and don't go on with s.
             startProcess("q-2");
         },
         2, false},
        {"a file that is no database", "q-3",
         [](KibMessageDatabase&, const fs::path& file) {
             writeBytes(file, "not a database, just words\n");
         },
         0, true},
        {"no user", std::nullopt, [](KibMessageDatabase&, const fs::path&) {}, -1, false},
    };
    for (const auto& c : cases) {
        startProcess(c.user);
        // Without a user the path is only a stand-by name, used to check that nothing was moved
        // aside.
        const auto file = fileOf(c.user.value_or("none"));
        c.before(store(), file);
        // The removal is asked for before the count, and the count must already leave the special
        // message out although neither call has been waited for.
        store().subscribe_deleteSpecialMessagesInBackground();
        std::vector<long long> heard;
        store().getUnreadedMessageCountInBackground([&](long long n) { heard.push_back(n); });
        ASSERT_TRUE(platform::RunLoop::main().runUntilIdle(5.0)) << c.what;
        EXPECT_EQ(heard, std::vector<long long>{c.count}) << c.what;
        EXPECT_EQ(fs::exists(file.string() + ".damaged"), c.movedAside) << c.what;
        // The special message gone, the others kept.
        if (c.user) EXPECT_EQ(store().getUnreadedPostMessageCount(), c.count) << c.what;
    }
    // A row written on the queue before the count is counted.
    startProcess("q-1");
    // Only m-1 is left from the first case. This count also sets the file up in the new process;
    // without it the insert below would be written at once and not on the queue.
    ASSERT_EQ(store().getUnreadedMessageCount(), 1);
    store().insertMessagesForUserInBackground(messages({{"m-9", "6", 9, {{"topicId", "t"}}}}),
                                              "q-1", [](bool) {});
    long long heard = 0;
    store().getUnreadedMessageCountInBackground([&](long long n) { heard = n; });
    ASSERT_TRUE(platform::RunLoop::main().runUntilIdle(5.0));
    // m-1 from before and m-9, whose write was queued ahead of the count.
    EXPECT_EQ(heard, 2);
}

TEST_F(KibMessageDatabaseTest, EachUserHasTheirOwnFile) {
    ASSERT_TRUE(store().insertMessages(messages({{"one", "3", 1, {{"userId", "admin"}}}})));
    signIn("u-2");
    EXPECT_EQ(store().messagePath(), fileOf("u-2").string());
    EXPECT_EQ(store().getUnreadedAdminMessageCount(), 0);
    // Both messages are of kind "3" from the same sender, so in a shared file "two" would have
    // replaced "one".
    ASSERT_TRUE(store().insertMessages(messages({{"two", "3", 1, {{"userId", "admin"}}}})));
    signIn("u-1");
    EXPECT_EQ(idsOf(store().getAdminMessagesWithAdminId("admin", 0)),
              std::vector<std::string>{"one"});
}

}  // namespace

namespace {

TEST_F(KibMessageDatabaseTest, UnreadListsSelectByGroupAndKind) {
    ASSERT_TRUE(
        store().insertMessages(messages({{"r-2", "2", 1, {{"topicId", "t"}}},
                                         {"r-6", "6", 2, {{"topicId", "t"}}},
                                         {"a-3", "3", 3, {{"userId", "admin"}}},
                                         {"c-1", "1", 4, {{"trainId", "c"}, {"topicId", "x"}}},
                                         {"c-7", "7", 5, {{"trainId", "c"}}}})));
    // r-6 has the same topic and is unread too, but this list leaves kind "6" out.
    EXPECT_EQ(idsOf(store().getMessageUnReadedForTopicId("t")), std::vector<std::string>{"r-2"});
    EXPECT_EQ(idsOf(store().getMessageUnReadedForUserId("admin")), std::vector<std::string>{"a-3"});
    EXPECT_EQ(idsOf(store().getMessageUnReadedForTrainId("c")).size(), 2u);
    // c-7 has no topic and still gives an entry, an empty string, so the result can hold ids that
    // name no topic.
    EXPECT_EQ(store().getMessageUnreadTopicIdsByGroupId("c"), (std::vector<std::string>{"x", ""}));
    // The mark goes by topic inside a class: c-1 is read afterwards while c-7 of the same class
    // stays unread.
    ASSERT_TRUE(store().updateMessageReadedForTopicByTopicId("x"));
    EXPECT_EQ(idsOf(store().getMessageUnReadedForTrainId("c")), std::vector<std::string>{"c-7"});
    ASSERT_TRUE(store().updateMessageReadedForTopicId("t"));
    // The read mark for topic t covers r-6 as well as r-2, so it reaches further than the unread
    // list for the same topic.
    EXPECT_EQ(store().getUnreadedPostMessageCount(), 0);
    EXPECT_EQ(store().getUnreadedAdminMessageCount(), 1);
}

TEST_F(KibMessageDatabaseTest, RowsWithMistypedColumnsReadBackAsEmptyFields) {
    ASSERT_EQ(store().getUnreadedMessageCount(), 0);  // sets the file up
    {
        auto db = SqliteDatabase::open(fileOf("u-1"));
        // SQLite stores a value that doesn't fit its column's declared type and lets a text
        // primary key be null, so rows like these can exist and have to be read without failing.
        ASSERT_TRUE(db->exec(
            "insert into message (messageId, time, groupId, content, isReaded, msgType, isGreat, "
            "others) values (null, 'soon', 'g', x'00ff', 'no', '2', 'yes', 'not json'),"
            "('m-2', 2.5, 'g', 7, 0, '6', 1, x'5b315d')"));
    }
    auto list = store().getPostMessageAtIndex(0);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    const auto& weird = *(*list)[0];  // text sorts after numbers
    EXPECT_TRUE(weird.messageId().is_null());
    EXPECT_TRUE(weird.time().is_null());
    EXPECT_TRUE(weird.content().is_null());
    // Text that isn't JSON gives an extension with empty fields and not a missing one, so a caller
    // can still read through it.
    ASSERT_TRUE(weird.extend());
    EXPECT_TRUE(weird.extend()->userName().is_null());
    const auto& numeric = *(*list)[1];
    // A text column turns the number 7 into "7" on the way in. An integer column keeps 2.5 as it
    // is, since no integer equals it.
    EXPECT_EQ(numeric.content(), "7");
    EXPECT_EQ(numeric.time(), 2.5);
}

}  // namespace

namespace {

// Another connection of this process that holds the file for as long as it lives.
class HeldFile {
  public:
    explicit HeldFile(const fs::path& path) : db_(SqliteDatabase::open(path)) {
        // The exclusive transaction starts at once and shuts out the store's reads as well as its
        // writes until it ends.
        EXPECT_TRUE(db_ && db_->exec("begin exclusive"));
    }
    // Ending the transaction releases the file, so the end of the enclosing block is the moment
    // the store can work again.
    ~HeldFile() { db_->commit(); }

  private:
    std::unique_ptr<SqliteDatabase> db_;
};

TEST_F(KibMessageDatabaseTest, AFileHeldByAnotherConnectionIsNeverMovedAsideAndReadsAsFailure) {
    ASSERT_TRUE(store().insertMessages(messages({{"kept", "3", 1, {{"userId", "admin"}}}})));
    struct Case {
        const char* what;
        // With a restart the store meets the lock while setting the file up; without one, it has
        // already set the file up and meets the lock in the middle of its work.
        bool restart;
    } cases[] = {{"held at set-up", true}, {"held while in use", false}};
    for (const auto& c : cases) {
        if (c.restart) startProcess("u-1");
        // The short wait lets each refused call give up soon. It has to follow startProcess, which
        // makes a new store without this setting.
        store().setBusyTimeoutMilliseconds(20);
        {
            HeldFile held(fileOf("u-1"));
            EXPECT_EQ(store().getUnreadedMessageCount(), -1) << c.what;
            EXPECT_EQ(store().getUnreadedAdminMessageCount(), -1) << c.what;
            EXPECT_FALSE(store().getAdminMessagesWithAdminId("admin", 0)) << c.what;
            EXPECT_FALSE(store().getUnreadCountForMessages(messages({{"any", "3"}}))) << c.what;
            EXPECT_FALSE(store().subscribe_getAllUnreadMessageIds()) << c.what;
            EXPECT_FALSE(store().updateMessageReadedForUserId("admin")) << c.what;
            EXPECT_FALSE(store().insertMessages(messages({{"late", "6", 2, {{"topicId", "t"}}}})))
                << c.what;
        }
        // A busy file fails the call but isn't damage. Moving it aside would cost the user the
        // stored messages.
        EXPECT_FALSE(fs::exists(fileOf("u-1").string() + ".damaged")) << c.what;
        // The same store object reads the file again as soon as the lock is gone, with no restart.
        // The count of 1 below shows that "late" wasn't stored afterwards.
        EXPECT_EQ(idsOf(store().getAdminMessagesWithAdminId("admin", 0)),
                  std::vector<std::string>{"kept"})
            << c.what;
        EXPECT_EQ(store().getUnreadedMessageCount(), 1) << c.what;
    }
}

// Overwrites the file's header in place, as a failing flash page would, under a set-up store.
void damageHeader(const fs::path& path) {
    // Opening for both reading and writing keeps the existing contents, where writing alone would
    // empty the file. The 100 bytes written are the length of SQLite's database header.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(0);
    file << std::string(100, '\x5a');
}

TEST_F(KibMessageDatabaseTest, AFileDamagedWhileInUseIsMovedAsideAndTheOperationRunsAgain) {
    struct Case {
        const char* what;
        std::function<void()> operation;
    } cases[] = {
        {"an insert stores its batch in the new file",
         [] {
             EXPECT_TRUE(
                 store().insertMessages(messages({{"new", "3", 2, {{"userId", "admin"}}}})));
             EXPECT_EQ(idsOf(store().getAdminMessagesWithAdminId("admin", 0)),
                       std::vector<std::string>{"new"});
         }},
        {"a list reads the new, empty file",
         [] {
             EXPECT_EQ(idsOf(store().getAdminMessagesWithAdminId("admin", 0)),
                       std::vector<std::string>{});
         }},
        {"a count reads the new, empty file",
         [] { EXPECT_EQ(store().getUnreadedAdminMessageCount(), 0); }},
        {"a read mark runs on the new file",
         [] { EXPECT_TRUE(store().updateMessageReadedForUserId("admin")); }},
        {"unread counts of messages come from the new file",
         [] {
             EXPECT_EQ(store().getUnreadCountForMessages(messages({{"any", "3"}})),
                       std::vector<long long>{0});
         }},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string user = "d-" + std::to_string(n++);
        // Only the user changes, not the process, and the insert below sets the file up. The
        // damage therefore strikes a file the store has already accepted.
        signIn(user);
        ASSERT_TRUE(store().insertMessages(messages({{"old", "3", 1, {{"userId", "admin"}}}})));
        damageHeader(fileOf(user));
        c.operation();
        // The file with "old" is kept under this name, while the operation has already been
        // answered from the new one.
        EXPECT_TRUE(fs::exists(fileOf(user).string() + ".damaged")) << c.what;
        EXPECT_TRUE(store().insertMessages(messages({{"next", "6", 3, {{"topicId", "t"}}}})))
            << c.what;
    }
}

TEST_F(KibMessageDatabaseTest, ABatchWhoseTransactionEndedMidWayKeepsTheRowsBeforeIt) {
    struct Case {
        // The ids are given in the order of insertion, while stored is the list as read, newest
        // first. For a, bad, c the times are 1, 2 and 3, so c, a is expected.
        std::vector<std::string> batch;
        std::vector<std::string> stored;
    } cases[] = {
        {{"a", "bad", "c"}, {"c", "a"}},
        {{"bad", "a", "b"}, {"b", "a"}},
        {{"a", "b", "bad"}, {"b", "a"}},
        {{"a", "bad", "b", "bad-2", "c"}, {"c", "b", "a"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string user = "tx-" + std::to_string(n++);
        signIn(user);
        // This count sets the file up, since the trigger below needs the message table to exist.
        ASSERT_EQ(store().getUnreadedMessageCount(), 0);
        // Stands in for a full disk: the failure ends the whole transaction, not just the row.
        ASSERT_TRUE(SqliteDatabase::open(fileOf(user))
                        ->exec("create trigger full before insert on message when new.messageId "
                               "like 'bad%' begin select raise(rollback, 'database or disk is "
                               "full'); end"));
        std::vector<Sample> samples;
        long long time = 0;
        for (const auto& id : c.batch) samples.push_back({id, "6", ++time, {{"topicId", "t"}}});
        center().clearPosts();
        // The rollback also undoes the rows already inserted from the batch. The store has to
        // write those again and then go on with the rest: with a, bad, b, bad-2, c it does so past
        // two failures and ends up with a, b and c.
        EXPECT_FALSE(store().insertMessages(messages(samples))) << c.batch.size();
        // Rows were stored, but a batch that reports failure isn't announced.
        EXPECT_EQ(changes(), 0u);
        EXPECT_EQ(idsOf(store().getPostMessageAtIndex(0)), c.stored) << c.batch.size();
    }
}

TEST_F(KibMessageDatabaseTest, MessagesWithoutAnIdAreNotStoredAndTheLogSaysSoOncePerBatch) {
    const auto withoutId = [](const json& id) {
        return makeModel<KibMessageCustom>(
            json{{"i", id}, {"e", 1}, {"c", "no id"}, {"x", {{"msgType", "6"}, {"topicId", "t"}}}});
    };
    for (int poll = 0; poll < 3; ++poll) {
        LogCapture log;
        auto batch = messages({{"m-1", "6", 2, {{"topicId", "t"}}}});
        batch.push_back(withoutId(nullptr));
        batch.push_back(withoutId(""));
        batch.push_back(makeModel<KibMessageCustom>(json{{"e", 3}, {"x", {{"msgType", "3"}}}}));
        batch.push_back(nullptr);
        // The result isn't checked, because from the second round on m-1 is already stored and its
        // row is refused.
        store().insertMessages(batch);
        std::size_t said = 0;
        // A comparison adds 1 when it holds. The four are a null id, an empty id, a message
        // without the "i" key and a null pointer.
        for (const auto& line : log.texts())
            said += line == "4 message(s) without an id not stored";
        EXPECT_EQ(said, 1u) << poll;
    }
    EXPECT_EQ(idsOf(store().getPostMessagesLimit(100, 0)), std::vector<std::string>{"m-1"});
    EXPECT_EQ(store().getUnreadedMessageCount(), 1);
    LogCapture log;
    // A batch left with nothing to store still succeeds, and its log has the notice alone, without
    // "insert data success".
    EXPECT_TRUE(store().insertMessages({withoutId(nullptr)}));
    EXPECT_EQ(log.texts(), std::vector<std::string>{"1 message(s) without an id not stored"});
}

TEST_F(KibMessageDatabaseTest, SubscriptionsGetTheirUnreadArticleCounts) {
    ASSERT_TRUE(store().insertMessages(messages({{"s-1", "8", 1, {{"subscribeId", "sub-a"}}},
                                                 {"s-2", "8", 2, {{"subscribeId", "sub-a"}}},
                                                 {"s-3", "8", 3, {{"subscribeId", "sub-a"}}},
                                                 {"s-4", "8", 4, {{"subscribeId", "sub-b"}}},
                                                 {"c-1", "1", 5, {{"trainId", "sub-b"}}}})));
    ASSERT_TRUE(store().updateMessageReadedForMessageId("s-3"));
    ASSERT_TRUE(store().updateMessageReadedForMessageId("s-4"));
    std::vector<std::shared_ptr<WyxSubscription>> subscriptions;
    for (const char* id : {"sub-a", "sub-b", "sub-none"}) {
        subscriptions.push_back(makeModel<WyxSubscription>(json{{"subscribeId", id}}));
        // The 99 makes sure that a 0 has really been written, as for sub-none, which has no rows
        // at all.
        subscriptions.back()->setUnreadNum(99);
    }
    // A null entry in the list must be passed over without failing the call.
    subscriptions.push_back(nullptr);
    EXPECT_TRUE(store().subscribe_getUnreadCountForSubscriptions(subscriptions));
    // s-1 and s-2 are left after s-3 was read; sub-b had only s-4, which was read too.
    EXPECT_EQ(subscriptions[0]->unreadNum(), 2);
    EXPECT_EQ(subscriptions[1]->unreadNum(), 0);
    EXPECT_EQ(subscriptions[2]->unreadNum(), 0);
    // Without a readable file the counts stay as they were.
    signIn("");
    subscriptions[0]->setUnreadNum(7);
    EXPECT_FALSE(store().subscribe_getUnreadCountForSubscriptions(subscriptions));
    EXPECT_EQ(subscriptions[0]->unreadNum(), 7);
}

}  // namespace
