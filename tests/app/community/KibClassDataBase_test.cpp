/*
 * Drives a per-user SQLite cache of topic lists through its shared instance, across restarts, user
 * changes, damaged files and locks. A row is first inserted under a course id, which only reserves
 * it, then filled by an update, at once or on a worker that reports back through the main run
 * loop. The fixture keeps one temporary sandbox for a whole test, so a simulated restart rebuilds
 * the shared instances over the same files. Some tests also open or overwrite the file directly,
 * beside the cache's own use of it.
 */
#include "app/community/KibClassDataBase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "app/community/model/KibTopic.h"
#include "app/community/model/ZoneTopic.h"
#include "app/session/UserDefault.h"
#include "app/support/LogCapture.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/SqliteDatabase.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WorkQueue.h"

using nlohmann::json;
using platform::SqliteDatabase;
using Topics = KibClassDataBase::Topics;
namespace fs = std::filesystem;

namespace {

// The title and training id are filled in so that the restart test can show them being left out of
// the cache.
json topicJson(const std::string& id, const std::string& content) {
    return {{"topicId", id},
            {"content", content},
            {"voteCount", 3},
            {"reviewCount", "2"},
            {"createdTime", 1474345678000LL},
            {"creator", {{"userId", "u-7"}, {"name", "李明"}}},
            {"attachments", {{{"attachmentType", "image"}, {"resourceId", "r-" + id}}}},
            {"topicTitle", "title of " + id},
            {"trainingId", "c-1"}};
}

std::shared_ptr<ZoneTopic> zoneTopic(const std::string& id, const std::string& content = "text") {
    return makeModel<ZoneTopic>(topicJson(id, content));
}

// Tells a missing row from an empty page: nothing gives the single entry "(nothing)", an empty
// list gives an empty vector.
std::vector<std::string> contentsOf(const std::optional<Topics>& topics) {
    if (!topics) return {"(nothing)"};
    std::vector<std::string> out;
    for (const auto& topic : *topics) out.push_back(topic->content().get<std::string>());
    return out;
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class KibClassDataBaseTest : public testing::Test {
  protected:
    void SetUp() override { startProcess("u-1"); }
    void TearDown() override { platform::SharedInstances::resetAll(); }

    // As after a restart: every shared instance made again, the same sandbox.
    void startProcess(const std::optional<std::string>& userId) {
        platform::SharedInstances::resetAll();
        platform::Sandbox::setCurrent(box);
        platform::RunLoop::main().setClock(clock);
        signIn(userId);
    }
    static void signIn(const std::optional<std::string>& userId) {
        UserDefault::sharedUser()->setUserId(userId);
    }
    fs::path fileOf(const std::string& userId) const {
        return box->documents() / userId / "topics.sqlite";
    }
    // Looked up anew at each call, since a reference kept across startProcess would point at an
    // instance from before the reset.
    static KibClassDataBase& cache() { return *KibClassDataBase::sharedDatabase(); }

    std::shared_ptr<platform::Sandbox> box = platform::Sandbox::makeTemporary();
    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
};

TEST_F(KibClassDataBaseTest, RowsSurviveARestartAndKeepOnlyTheTopicFields) {
    EXPECT_TRUE(cache().insertCourseWithCourseId("c-1"));
    EXPECT_FALSE(cache().getCourseWithCourseId("c-1")) << "a row never written reads as nothing";
    EXPECT_FALSE(cache().insertCourseWithCourseId("c-1")) << "a duplicate insert is refused";
    // An update that matches no row still succeeds: true means that the statement ran, not that
    // anything was stored.
    EXPECT_TRUE(cache().updateCourseId("never-inserted", {zoneTopic("t-0")}));
    EXPECT_FALSE(cache().getCourseWithCourseId("never-inserted"));
    auto plain = makeModel<KibTopic>(topicJson("t-2", "plain"));
    ASSERT_TRUE(cache().updateCourseId("c-1", {zoneTopic("t-1", "first"), plain}));
    EXPECT_EQ(cache().dbPath(), fileOf("u-1").string());

    startProcess("u-1");
    auto back = cache().getCourseWithCourseId("c-1");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    auto zone = std::dynamic_pointer_cast<ZoneTopic>((*back)[0]);
    ASSERT_TRUE(zone) << "a circle's topic reads back as one";
    EXPECT_EQ(zone->topicId(), "t-1");
    EXPECT_EQ(zone->content(), "first");
    EXPECT_EQ(zone->voteCount(), 3);
    EXPECT_EQ(zone->reviewCount(), "2");
    EXPECT_EQ(zone->createdTime(), 1474345678000LL);
    EXPECT_EQ(zone->creator()->name(), "李明");
    ASSERT_EQ(zone->attachments()->size(), 1u);
    EXPECT_EQ((*zone->attachments())[0]->resourceId(), "r-t-1");
    // Both were set in the JSON, so null here shows that the write left them out.
    EXPECT_TRUE(zone->topicTitle().is_null());
    EXPECT_TRUE(zone->trainingId().is_null());
    EXPECT_EQ((*back)[1]->className(), "KibTopic");
    EXPECT_EQ((*back)[1]->content(), "plain");

    ASSERT_TRUE(cache().updateCourseId("c-1", {}));
    EXPECT_EQ(cache().getCourseWithCourseId("c-1"), std::optional<Topics>(Topics{}))
        << "the last write wins, an empty page included";
}

TEST_F(KibClassDataBaseTest, EachUserSeesOnlyTheirOwnRows) {
    ASSERT_TRUE(cache().insertCourseWithCourseId("c-1"));
    ASSERT_TRUE(cache().updateCourseId("c-1", {zoneTopic("t-1", "A's")}));

    // No restart here: the same shared instance has to switch to the new user's file on its next
    // use.
    signIn("u-2");
    EXPECT_EQ(cache().dbPath(), fileOf("u-2").string());
    EXPECT_FALSE(cache().getCourseWithCourseId("c-1"));
    EXPECT_TRUE(cache().updateCourseId("c-1", {zoneTopic("t-9", "B's")}));
    EXPECT_FALSE(cache().getCourseWithCourseId("c-1")) << "B has no row yet: nothing changed";
    EXPECT_TRUE(cache().insertCourseWithCourseId("c-1")) << "B's own row, beside A's";
    ASSERT_TRUE(cache().updateCourseId("c-1", {zoneTopic("t-9", "B's")}));
    EXPECT_EQ(contentsOf(cache().getCourseWithCourseId("c-1")), std::vector<std::string>{"B's"});

    signIn("u-1");
    EXPECT_EQ(cache().dbPath(), fileOf("u-1").string());
    EXPECT_EQ(contentsOf(cache().getCourseWithCourseId("c-1")), std::vector<std::string>{"A's"});
}

TEST_F(KibClassDataBaseTest, WithoutAUserEveryOperationFailsAndNothingIsWritten) {
    // No user, an empty id, and ids that are not a plain folder name: joined to the documents
    // folder, "../escape" and ".." would leave it and "a/b" would nest a folder.
    const std::optional<std::string> users[] = {std::nullopt, "", "../escape", "a/b", ".."};
    for (const auto& user : users) {
        startProcess(user);
        LogCapture log;
        auto& c = cache();
        EXPECT_EQ(c.dbPath(), "");
        EXPECT_FALSE(c.insertCourseWithCourseId("c-1"));
        EXPECT_FALSE(c.getCourseWithCourseId("c-1"));
        EXPECT_FALSE(c.updateCourseId("c-1", {zoneTopic("t-1")}));
        // Starts empty, so the check for false below also fails if the callback never comes.
        std::optional<bool> written;
        c.updateCourseIdInBackground("c-1", {zoneTopic("t-1")}, [&](bool ok) { written = ok; });
        platform::RunLoop::main().runUntilIdle();
        EXPECT_EQ(written, false);
        // One line each from the insert, the read, the update and the background write; asking for
        // dbPath logs nothing.
        EXPECT_EQ(log.texts(), std::vector<std::string>(4, "open database failed"))
            << user.value_or("(none)");
    }
    // The preferences are saved on a thread of their own: a save under way holds a temporary file.
    platform::UserDefaults::standard().flush();
    std::size_t files = 0;
    std::error_code noFolder;
    for (const auto& entry : fs::recursive_directory_iterator(box->root(), noFolder)) {
        files += entry.is_regular_file() && entry.path().extension() != ".json";
    }
    EXPECT_EQ(files, 0u);
}

TEST_F(KibClassDataBaseTest, AnUntrustworthyFileIsMovedAsideAndANewCacheMade) {
    // Makes a sound database whose table has the wrong shape. The statements are kept as a bare
    // pointer, so pass string literals.
    const auto sqlite = [](const char* statements) {
        return [statements](const fs::path& p) {
            fs::create_directories(p.parent_path());
            SqliteDatabase::open(p)->exec(statements);
        };
    };
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"words", [](const fs::path& p) { writeBytes(p, "not a database, just words\n"); }},
        {"a truncated header",
         [](const fs::path& p) {
             // The explicit length of 16 keeps the closing zero byte of the signature. With 600
             // more bytes the file is 616 long: it begins like a database and then holds nonsense.
             writeBytes(p, std::string("SQLite format 3\0", 16) + std::string(600, '\xff'));
         }},
        {"damaged pages",
         [](const fs::path& p) {
             fs::create_directories(p.parent_path());
             {
                 // The inner block closes the connection, so that nothing of it is written over
                 // the damage done next.
                 auto db = SqliteDatabase::open(p);
                 db->exec(KibTopicCacheFile::kCreateTable);
                 for (long long i = 0; i < 200; ++i) {
                     db->run("insert into topics values (?, ?)",
                             {std::to_string(i), platform::SqliteBlob{std::string(900, 'x')}});
                 }
             }
             std::fstream file(p, std::ios::binary | std::ios::in | std::ios::out);
             // With pages of 4096 bytes this is offset 12296, eight bytes into the fourth page.
             // The file header stays intact, so the damage lies in the pages behind it.
             file.seekp(3 * 4096 + 8);
             file << std::string(64, '\x07');
         }},
        {"a table whose key is no key", sqlite("create table topics (courseId text, topics blob)")},
        {"a table without the topics column", sqlite("create table topics (courseId text primary "
                                                     "key, body text)")},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string user = "v-" + std::to_string(n++);
        const auto path = fileOf(user);
        c.make(path);
        startProcess(user);
        EXPECT_TRUE(cache().insertCourseWithCourseId("c-1")) << c.what;
        EXPECT_TRUE(fs::exists(path.string() + ".damaged")) << c.what;
        // The refusal shows that the new table has a real key; the table without one would have
        // taken the duplicate.
        EXPECT_FALSE(cache().insertCourseWithCourseId("c-1")) << c.what;
        ASSERT_TRUE(cache().updateCourseId("c-1", {zoneTopic("t-1", "kept")})) << c.what;
        EXPECT_EQ(contentsOf(cache().getCourseWithCourseId("c-1")),
                  std::vector<std::string>{"kept"})
            << c.what;
    }
}

TEST_F(KibClassDataBaseTest, AFileDamagedWhileInUseIsMadeAgainByTheNextOperation) {
    const auto path = fileOf("u-1");
    struct Case {
        const char* what;
        std::function<void()> damage;
    } cases[] = {
        {"overwritten with garbage", [&] { writeBytes(path, std::string(8192, '\x5a')); }},
        {"cut to half a header", [&] { writeBytes(path, std::string("SQLite format", 13)); }},
        {"removed", [&] { fs::remove(path); }},
        {"its table dropped", [&] { SqliteDatabase::open(path)->exec("drop table topics"); }},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(cache().insertCourseWithCourseId("c-1")) << c.what;
        ASSERT_TRUE(cache().updateCourseId("c-1", {zoneTopic("t-1", "before")})) << c.what;
        // The cache has already used the file by now, so a check made only at opening would miss
        // the damage.
        c.damage();
        EXPECT_FALSE(cache().getCourseWithCourseId("c-1")) << c.what;
        // Succeeds only on a fresh table: had the old row survived, this would be refused as a
        // duplicate.
        EXPECT_TRUE(cache().insertCourseWithCourseId("c-1")) << c.what;
        ASSERT_TRUE(cache().updateCourseId("c-1", {zoneTopic("t-2", "after")})) << c.what;
        EXPECT_EQ(contentsOf(cache().getCourseWithCourseId("c-1")),
                  std::vector<std::string>{"after"})
            << c.what;
        // The next case starts from an empty cache.
        for (const auto& entry : fs::directory_iterator(path.parent_path())) {
            if (entry.path().filename() != "topics.sqlite") fs::remove(entry.path());
        }
        // Deleting the database under the running cache repeats the "removed" damage, which the
        // next case's first insert has to recover from.
        fs::remove(path);
    }
}

TEST_F(KibClassDataBaseTest, HostileTextRoundTripsAndHostileKeysMatchOnlyThemselves) {
    // Each text serves as course id, topic id, content and creator's name, so it passes through
    // both the key and the stored topics.
    const std::string texts[] = {
        "it's \"quoted\"; drop table topics; --",
        "'); delete from topics where 1=1; --",
        "x' or '1'='1",
        "?, ?); select * from sqlite_master; /* */",
        "反斜杠 \\ 百分号 % 下划线 _ \t\n\r\x01\x1f\x7f",
        "emoji 👍🏽 👨‍👩‍👧 [微笑] \xe2\x80\xae reversed",
        R"({"v":1,"class":"KibTopic","fields":{}})",
    };
    ASSERT_TRUE(cache().insertCourseWithCourseId("plain"));
    ASSERT_TRUE(cache().updateCourseId("plain", {zoneTopic("p", "untouched")}));
    for (const auto& text : texts) {
        ASSERT_TRUE(cache().insertCourseWithCourseId(text)) << text;
        auto topic = zoneTopic(text, text);
        topic->creator()->setName(text);
        ASSERT_TRUE(cache().updateCourseId(text, {topic})) << text;
    }
    startProcess("u-1");
    for (const auto& text : texts) {
        auto back = cache().getCourseWithCourseId(text);
        ASSERT_TRUE(back) << text;
        ASSERT_EQ(back->size(), 1u) << text;
        EXPECT_EQ((*back)[0]->topicId(), text);
        EXPECT_EQ((*back)[0]->content(), text);
        EXPECT_EQ((*back)[0]->creator()->name(), text);
    }
    EXPECT_EQ(contentsOf(cache().getCourseWithCourseId("plain")),
              std::vector<std::string>{"untouched"});
    // Pasted into a query this would match every row; taken as a value it matches none.
    EXPECT_FALSE(cache().getCourseWithCourseId("' or 1=1 --"));
}

TEST_F(KibClassDataBaseTest, AWriteBackOffTheMainThreadWritesWhatItWasHanded) {
    ASSERT_TRUE(cache().insertCourseWithCourseId("c-1"));
    // Topics holds shared pointers, so copying the list would not be enough: the loop below
    // changes the very topic that was handed over. The content has to be taken before the call
    // returns.
    auto page = Topics{zoneTopic("t-1", "as handed"), zoneTopic("t-2", "second")};
    const auto mainThread = std::this_thread::get_id();
    std::optional<bool> written;
    std::thread::id doneOn;
    cache().updateCourseIdInBackground("c-1", page, [&](bool ok) {
        written = ok;
        doneOn = std::this_thread::get_id();
    });
    // The page goes on changing on the main thread while the worker writes.
    for (int i = 0; i < 50; ++i) {
        page[0]->setContent("changed " + std::to_string(i));
        page.push_back(zoneTopic("late-" + std::to_string(i)));
        // A read during the write may find nothing yet, or the whole page as handed, but no
        // "changed" text, no late topic and no half list.
        auto seen = contentsOf(cache().getCourseWithCourseId("c-1"));
        EXPECT_TRUE(seen == std::vector<std::string>{"(nothing)"} ||
                    seen == (std::vector<std::string>{"as handed", "second"}))
            << seen.size();
    }
    platform::RunLoop::main().runUntilIdle();
    EXPECT_EQ(written, true);
    EXPECT_EQ(doneOn, mainThread);
    EXPECT_EQ(contentsOf(cache().getCourseWithCourseId("c-1")),
              (std::vector<std::string>{"as handed", "second"}));
}

TEST_F(KibClassDataBaseTest, AWriteBackLandsInTheFileOfTheUserWhoHandedIt) {
    // Both users get a row for c-1: an update without a row succeeds and stores nothing, so a
    // write into the wrong file would otherwise go unseen.
    ASSERT_TRUE(cache().insertCourseWithCourseId("c-1"));
    signIn("u-2");
    ASSERT_TRUE(cache().insertCourseWithCourseId("c-1"));
    signIn("u-1");
    cache().updateCourseIdInBackground("c-1", {zoneTopic("t-1", "A's page")});
    // The user changes right after the hand-over, perhaps before the worker starts, so the file
    // must be fixed when the call is made.
    signIn("u-2");
    platform::WorkQueue::drainAll();
    platform::RunLoop::main().runUntilIdle();
    EXPECT_FALSE(cache().getCourseWithCourseId("c-1"));
    signIn("u-1");
    EXPECT_EQ(contentsOf(cache().getCourseWithCourseId("c-1")),
              std::vector<std::string>{"A's page"});
}

TEST_F(KibClassDataBaseTest, ManyWriteBacksAndMainThreadReadsOfOneRowNeverSeeAPartialList) {
    ASSERT_TRUE(cache().insertCourseWithCourseId("c-1"));
    constexpr int kWrites = 40;
    std::atomic<int> failures = 0;
    for (int w = 0; w < kWrites; ++w) {
        Topics page;
        for (int t = 0; t < 20; ++t) page.push_back(zoneTopic("t-" + std::to_string(t), "w"));
        cache().updateCourseIdInBackground("c-1", page, [&](bool ok) { failures += !ok; });
        // Reads while writes are queued. Nothing is allowed, as before the first write has landed,
        // but a list must have its full 20 topics.
        auto seen = cache().getCourseWithCourseId("c-1");
        if (seen) EXPECT_EQ(seen->size(), 20u);
    }
    platform::RunLoop::main().runUntilIdle();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(cache().getCourseWithCourseId("c-1")->size(), 20u);
}

TEST_F(KibClassDataBaseTest, AFileHeldByAnotherConnectionIsNeverMovedAside) {
    ASSERT_TRUE(cache().insertCourseWithCourseId("c-1"));
    ASSERT_TRUE(cache().updateCourseId("c-1", {zoneTopic("t-1", "kept")}));
    // The first pass restarts, so a new cache meets the lock at its first opening; the second goes
    // on with the cache that has already used the file.
    for (bool restart : {true, false}) {
        if (restart) startProcess("u-1");
        // Set in each pass because a restart makes a new instance. 20 ms keeps the three refused
        // calls below short.
        cache().setBusyTimeoutMilliseconds(20);
        {
            auto held = SqliteDatabase::open(fileOf("u-1"));
            ASSERT_TRUE(held->exec("begin exclusive"));
            EXPECT_FALSE(cache().getCourseWithCourseId("c-1")) << restart;
            EXPECT_FALSE(cache().insertCourseWithCourseId("c-2")) << restart;
            EXPECT_FALSE(cache().updateCourseId("c-1", {zoneTopic("t-2", "lost")})) << restart;
            ASSERT_TRUE(held->commit());
        }
        EXPECT_FALSE(fs::exists(fileOf("u-1").string() + ".damaged")) << restart;
        EXPECT_EQ(contentsOf(cache().getCourseWithCourseId("c-1")),
                  std::vector<std::string>{"kept"})
            << restart;
    }
}

// Connections of this process that have the file open.
int openHandlesOf(const fs::path& file) {
    // Relies on Linux's /proc, where each open descriptor is a link to its file. Links are
    // compared as paths, so the caller has to pass a resolved one.
    int count = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd", error)) {
        std::error_code unreadable;
        auto target = fs::read_symlink(entry.path(), unreadable);
        count += !unreadable && target == file;
    }
    return count;
}

// Polls what another thread does, up to the limit of real time.
bool becomesTrueWithin(std::chrono::milliseconds limit, const std::function<bool()>& test) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (test()) return true;
        std::this_thread::yield();
    }
    // One last look, in case this thread was held up past the limit between two tests.
    return test();
}

TEST_F(KibClassDataBaseTest, WriteBacksOfOneFileRunOneAfterTheOtherSoTheLastHandedIsKept) {
    ASSERT_TRUE(cache().insertCourseWithCourseId("c-1"));
    // Resolves symlinks to match the link targets in /proc; the file must exist, hence after the
    // insert.
    const auto file = fs::canonical(fileOf("u-1"));
    // The first write has to outlast the lock: the two waits below take at most about 5 + 0.3
    // seconds, under the 10 allowed here.
    cache().setBusyTimeoutMilliseconds(10000);
    auto held = SqliteDatabase::open(file);
    ASSERT_TRUE(held->exec("begin exclusive"));
    const int holder = openHandlesOf(file);
    cache().updateCourseIdInBackground("c-1", {zoneTopic("t-1", "older page")});
    cache().updateCourseIdInBackground("c-1", {zoneTopic("t-1", "newer page")});
    // A handle beyond the base count shows that the first write has opened the file, where the
    // lock stops it.
    ASSERT_TRUE(
        becomesTrueWithin(std::chrono::seconds(5), [&] { return openHandlesOf(file) > holder; }));
    // The second write waits for the first, not beside it for the lock.
    EXPECT_FALSE(becomesTrueWithin(std::chrono::milliseconds(300),
                                   [&] { return openHandlesOf(file) > holder + 1; }));
    // Released only now; had both writes been competing for the lock, either could have won and
    // the older page might have been left last.
    ASSERT_TRUE(held->commit());
    held.reset();
    platform::RunLoop::main().runUntilIdle();
    EXPECT_EQ(contentsOf(cache().getCourseWithCourseId("c-1")),
              std::vector<std::string>{"newer page"});
}

}  // namespace
