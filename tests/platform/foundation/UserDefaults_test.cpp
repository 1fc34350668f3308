/*
 * Exercises UserDefaults against a temporary sandbox. Changes are visible at once in the store
 * that made them; synchronize hands them over for writing and may return before the file is
 * written, and flush waits for that write and tells whether it worked. To see what is really on
 * disk, the tests open a second UserDefaults on the same box, after a flush or after the first
 * store has gone. Several tests put something unreadable or unwritable where the file belongs and
 * check what the store reports.
 */
#include "platform/foundation/UserDefaults.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Application.h"

using platform::PropertyValue;
using platform::UserDefaults;

namespace {

// Mixes a dictionary, an integer and a flag in one list, so that kinds are also checked below the
// top level.
PropertyValue sampleList() {
    PropertyValue::Dictionary cookie{{"key", "JSESSIONID"}, {"value", "abc"}};
    return PropertyValue::List{PropertyValue(cookie), PropertyValue(7), PropertyValue(true)};
}

}  // namespace

// The box is made current before each test so that the shared store opens there too. Resetting the
// shared instances afterwards keeps one test's shared store from reaching the next.
class UserDefaultsTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::Sandbox::setCurrent(box); }
    void TearDown() override { platform::SharedInstances::resetAll(); }
    std::shared_ptr<platform::Sandbox> box = platform::Sandbox::makeTemporary();
};

TEST_F(UserDefaultsTest, EveryKindSurvivesARestartAsWhatItWas) {
    // The integer is 2^53 + 1, which a double cannot hold, so passing it through floating point
    // would change it. The whole real 3.0 could likewise come back as the integer 3.
    const std::pair<const char*, PropertyValue> values[] = {
        {"text", PropertyValue("用户 a\"b")},
        {"integer", PropertyValue(9007199254740993LL)},
        {"whole real", PropertyValue(3.0)},
        {"real", PropertyValue(-0.125)},
        {"flag", PropertyValue(false)},
        {"date", PropertyValue(PropertyValue::Date{1488326400.5})},
        {"list", sampleList()},
        {"dictionary", PropertyValue(PropertyValue::Dictionary{{"inner", sampleList()}})},
        {"empty", PropertyValue(PropertyValue::List{})},
    };
    {
        // The scope ends this store before the next one opens, so the values read below can only
        // come from the file.
        UserDefaults defaults(box);
        for (const auto& [key, value] : values) defaults.setObject(value, key);
        ASSERT_TRUE(defaults.synchronize());
    }
    UserDefaults restarted(box);
    for (const auto& [key, value] : values) {
        auto read = restarted.objectForKey(key);
        ASSERT_TRUE(read) << key;
        EXPECT_EQ(*read, value) << key;
        // The kind is compared on its own, so a value that returned equal but as another kind
        // would still be noticed.
        EXPECT_EQ(read->kind(), value.kind()) << key;
    }
    EXPECT_EQ(restarted.dictionaryRepresentation().size(), std::size(values));
}

TEST_F(UserDefaultsTest, RemovingAndSettingNothingDropTheKey) {
    UserDefaults defaults(box);
    defaults.setString("x", "a");
    defaults.setString("y", "b");
    defaults.removeObjectForKey("a");
    // Setting an empty optional acts as a removal.
    defaults.setObject(std::optional<PropertyValue>(), "b");
    ASSERT_TRUE(defaults.synchronize());
    // The store is still alive here, so without the flush the new stores below might read the file
    // before it is written.
    ASSERT_TRUE(defaults.flush());
    EXPECT_FALSE(UserDefaults(box).objectForKey("a"));
    EXPECT_FALSE(UserDefaults(box).objectForKey("b"));
}

// The refused change stays in memory as "new" while the file keeps "old". The later synchronize
// saves it without its being set again, which shows that the store still counted it as unsaved.
TEST_F(UserDefaultsTest, AFailedSynchronizeIsReportedAndKeepsTheChangeUnsaved) {
    {
        UserDefaults defaults(box);
        defaults.setString("old", "UserDefaultUserId");
        ASSERT_TRUE(defaults.synchronize());
        // Puts "old" on disk before failures are switched on, so the reading of the file below
        // does not race with that write.
        ASSERT_TRUE(defaults.flush());
        defaults.setFailsSynchronizeForTesting(true);
        defaults.setString("new", "UserDefaultUserId");
        EXPECT_FALSE(defaults.synchronize());
        EXPECT_EQ(defaults.stringForKey("UserDefaultUserId"), "new");
        EXPECT_EQ(UserDefaults(box).stringForKey("UserDefaultUserId"), "old");
        defaults.setFailsSynchronizeForTesting(false);
        EXPECT_TRUE(defaults.synchronize());
    }
    EXPECT_EQ(UserDefaults(box).stringForKey("UserDefaultUserId"), "new");
}

TEST_F(UserDefaultsTest, AnUnwritableSandboxFailsSynchronize) {
    auto blocked = platform::Sandbox::makeTemporary();
    // With a plain file in place of the library folder, no folder can be created beneath it, so
    // synchronize itself must report the failure.
    ASSERT_TRUE(
        platform::FileManager::writeFile(blocked->library(), "a file where a folder belongs"));
    UserDefaults defaults(blocked);
    defaults.setBool(true, "k");
    EXPECT_FALSE(defaults.synchronize());
}

// The content is all or nothing at this level: a well-formed file with version 2, or one whose
// values are not an object, gives an empty store just as broken JSON does.
TEST_F(UserDefaultsTest, ACorruptFileReadsAsAnEmptyStore) {
    const std::string corrupt[] = {
        "",
        "{",
        "\xff\xfe\x00garbage",
        "[1,2,3]",
        R"({"version":2,"values":{"k":{"s":"v"}}})",
        R"({"version":1,"values":[]})",
        R"({"version":1})",
        R"({"version":1,"values":{"k":{"s":"v)",
    };
    for (const auto& text : corrupt) {
        ASSERT_TRUE(platform::FileManager::createDirectory(box->preferences()));
        ASSERT_TRUE(platform::FileManager::writeFile(box->userDefaultsFile(), text));
        UserDefaults defaults(box);
        EXPECT_TRUE(defaults.dictionaryRepresentation().empty()) << text;
        // A store that began with an unreadable file must still accept changes and replace that
        // file with a good one.
        defaults.setInteger(1, "fresh");
        EXPECT_TRUE(defaults.synchronize());
        EXPECT_TRUE(defaults.flush());
        EXPECT_EQ(UserDefaults(box).integerForKey("fresh"), 1);
    }
}

// Each value is an object with a single key naming its kind, such as "s" for a string. A wrong
// type under the key, an unknown key or two keys drop the entry, and one bad element drops its
// whole list, so only "good" is left and the size is 1.
TEST_F(UserDefaultsTest, EntriesOfUnknownShapeAreSkippedAndTheRestKept) {
    ASSERT_TRUE(platform::FileManager::createDirectory(box->preferences()));
    ASSERT_TRUE(platform::FileManager::writeFile(
        box->userDefaultsFile(),
        R"({"version":1,"values":{"good":{"s":"v"},"bad":{"s":1},"odd":{"x":1},"two":{"s":"a","i":1},
            "list":{"a":[{"i":1},{"q":2}]}}})"));
    UserDefaults defaults(box);
    EXPECT_EQ(defaults.stringForKey("good"), "v");
    EXPECT_EQ(defaults.dictionaryRepresentation().size(), 1u);
}

// Numbers are read from the front of a string: " 42abc" skips the space and stops at the letter,
// giving 42, and counts as true. A real is cut towards zero, 2.75 to 2. A missing key reads as 0
// or false, while a date gives no string and a real gives no date.
TEST_F(UserDefaultsTest, TypedReadingsFollowThePlatformsConversions) {
    UserDefaults defaults(box);
    defaults.setString(" 42abc", "text");
    defaults.setInteger(0, "zero");
    defaults.setDouble(2.75, "real");
    defaults.setBool(true, "flag");
    defaults.setString("YES", "yes");
    defaults.setDate(100.0, "date");
    EXPECT_EQ(defaults.integerForKey("text"), 42);
    EXPECT_EQ(defaults.integerForKey("real"), 2);
    EXPECT_EQ(defaults.integerForKey("flag"), 1);
    EXPECT_EQ(defaults.integerForKey("missing"), 0);
    EXPECT_TRUE(defaults.boolForKey("yes"));
    EXPECT_TRUE(defaults.boolForKey("text"));
    EXPECT_FALSE(defaults.boolForKey("zero"));
    EXPECT_FALSE(defaults.boolForKey("missing"));
    EXPECT_EQ(defaults.stringForKey("real"), "2.75");
    EXPECT_EQ(defaults.stringForKey("zero"), "0");
    EXPECT_FALSE(defaults.stringForKey("date"));
    EXPECT_EQ(defaults.dateForKey("date"), 100.0);
    EXPECT_FALSE(defaults.dateForKey("real"));
    EXPECT_FALSE(defaults.arrayForKey("text"));
}

TEST_F(UserDefaultsTest, TheSharedStoreRereadsItsFileAfterReset) {
    UserDefaults::standard().setString("10086", "OrvUserId");
    ASSERT_TRUE(UserDefaults::standard().synchronize());
    UserDefaults::standard().setString("unsaved", "pending");
    // Ends the shared store, so the next call to standard() builds a new one from the file. The
    // box is made current again first, so that the new store opens the same file.
    platform::SharedInstances::resetAll();
    platform::Sandbox::setCurrent(box);
    EXPECT_EQ(UserDefaults::standard().stringForKey("OrvUserId"), "10086");
    // Unsaved changes are written when the store goes, as at the end of a run.
    EXPECT_EQ(UserDefaults::standard().stringForKey("pending"), "unsaved");
}

TEST_F(UserDefaultsTest, WritesOffTheCallersThreadLoseNothingAtAFlushOrARestart) {
    // Many changes, each synchronized while earlier writes may still be under way, some from a
    // second thread: the file ends with the last of each.
    {
        UserDefaults defaults(box);
        std::thread other([&] {
            for (int i = 0; i < 100; ++i) {
                defaults.setInteger(i, "other");
                EXPECT_TRUE(defaults.synchronize());
            }
        });
        for (int i = 0; i < 100; ++i) {
            defaults.setInteger(i, "count");
            // Seven keys are written in turn. Since 99 = 14 * 7 + 1, the last write to "key1" is
            // "v99".
            defaults.setString("v" + std::to_string(i), "key" + std::to_string(i % 7));
            EXPECT_TRUE(defaults.synchronize());
        }
        // Joining before the flush makes sure that the second thread's last change is included in
        // it.
        other.join();
        ASSERT_TRUE(defaults.flush());
        UserDefaults reader(box);
        EXPECT_EQ(reader.integerForKey("count"), 99);
        EXPECT_EQ(reader.integerForKey("other"), 99);
        EXPECT_EQ(reader.stringForKey("key1"), "v99");
        // Seven "key" entries, "count" and "other" make nine.
        EXPECT_EQ(reader.dictionaryRepresentation().size(), 9u);
        // Synchronized but not flushed: the restart below still finds it.
        defaults.setBool(true, "last");
        EXPECT_TRUE(defaults.synchronize());
    }
    EXPECT_TRUE(UserDefaults(box).boolForKey("last"));
    // The shared store is flushed when the application goes to the background or terminates.
    for (const bool terminate : {false, true}) {
        // The second round stores the opposite value, so a reading left over from the first would
        // show.
        UserDefaults::standard().setBool(terminate, "terminated");
        ASSERT_TRUE(UserDefaults::standard().synchronize());
        if (terminate) {
            platform::Application::sharedApplication().terminate();
        } else {
            platform::Application::sharedApplication().enterBackground();
        }
        EXPECT_EQ(UserDefaults(box).boolForKey("terminated"), terminate);
    }
}

TEST_F(UserDefaultsTest, AWriteThatFailsLaterIsToldByTheNextSynchronize) {
    UserDefaults defaults(box);
    ASSERT_TRUE(platform::FileManager::createDirectory(box->preferences()));
    // A folder where the file belongs: the folder check passes, the write cannot.
    ASSERT_TRUE(platform::FileManager::createDirectory(box->userDefaultsFile() / "in-the-way"));
    defaults.setString("queued", "k");
    // True here only means that the write was queued; its failure comes out at the flush.
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_FALSE(defaults.flush());
    defaults.setString("at once", "k");
    // The earlier failure is remembered, so this call cannot answer true as the first one did. The
    // change still stays in memory.
    EXPECT_FALSE(defaults.synchronize());
    EXPECT_EQ(defaults.stringForKey("k"), "at once");
    // Once the folder is gone, synchronize succeeds with the value already held, without another
    // set.
    std::filesystem::remove_all(box->userDefaultsFile());
    EXPECT_TRUE(defaults.synchronize());
    EXPECT_EQ(UserDefaults(box).stringForKey("k"), "at once");
}
