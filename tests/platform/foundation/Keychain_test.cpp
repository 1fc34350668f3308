/*
 * Exercises a store of secrets kept in a file inside a sandbox. Changes are visible in memory at
 * once, and flush reports whether they reached the file, so a write can fail after setItem has
 * already returned true. Most checks of persistence open a second Keychain on the same sandbox,
 * which can know only what the file holds. Tests that look at or tamper with the file call flush
 * first.
 */
#include "platform/foundation/Keychain.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <filesystem>

#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"

using platform::Keychain;

// Each test gets a fresh fixture and so its own temporary sandbox; the reset keeps shared
// instances from carrying one test's state into the next.
class KeychainTest : public ::testing::Test {
  protected:
    void TearDown() override { platform::SharedInstances::resetAll(); }
    std::shared_ptr<platform::Sandbox> box = platform::Sandbox::makeTemporary();
};

namespace {

// Returns 0 if stat fails, which matches neither mode expected below; the mask strips the file
// type and keeps the permission and special bits.
unsigned modeOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 07777;
}

}  // namespace

TEST_F(KeychainTest, ItemsSurviveARestartByteForByte) {
    // The length must be given because the first byte is zero; built from a plain C string, the
    // value would be empty.
    const std::string binary("\x00\xff\x10 key\n", 7);
    {
        // The block destroys this keychain before the next one opens the file. No flush is called,
        // so the items must be stored by the time it is gone.
        Keychain keychain(box);
        ASSERT_TRUE(keychain.setItem("OrvSessionKey", "OrvSessionKey", "s3cr3t"));
        ASSERT_TRUE(keychain.setItem("TovraSDKFakeUUID", "TovraSDKFakeUUID", binary));
        ASSERT_TRUE(keychain.setItem("svc", "密码", ""));
        ASSERT_TRUE(keychain.setItem("OrvSessionKey", "OrvSessionKey", "replaced"));
    }
    Keychain restarted(box);
    EXPECT_EQ(restarted.item("OrvSessionKey", "OrvSessionKey"), "replaced");
    EXPECT_EQ(restarted.item("TovraSDKFakeUUID", "TovraSDKFakeUUID"), binary);
    // An empty secret is a stored item and differs from a missing one, which gives no value.
    EXPECT_EQ(restarted.item("svc", "密码"), "");
    EXPECT_FALSE(restarted.item("svc", "other"));
    // Four calls leave three items, since the last one replaced the first.
    EXPECT_EQ(restarted.itemNames().size(), 3u);
}

TEST_F(KeychainTest, TheFileIsPrivateAndHoldsNoSecretInClearText) {
    Keychain keychain(box);
    ASSERT_TRUE(keychain.setItem("service", "account", "hunter2-password"));
    ASSERT_TRUE(keychain.flush());
    EXPECT_EQ(modeOf(box->keychainFile()), 0600u);
    EXPECT_EQ(modeOf(box->keychains()), 0700u);
    auto text = platform::FileManager::readFile(box->keychainFile());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find("hunter2"), std::string::npos);
    // Replacing the item writes the file again, and the rewrite must not loosen the mode.
    ASSERT_TRUE(keychain.setItem("service", "account", "again"));
    ASSERT_TRUE(keychain.flush());
    EXPECT_EQ(modeOf(box->keychainFile()), 0600u);
}

TEST_F(KeychainTest, DeleteMatchingRemovesOnlyWhatMatches) {
    Keychain keychain(box);
    for (const char* account : {"a", "b", "c"})
        ASSERT_TRUE(keychain.setItem("pages", account, "md5"));
    ASSERT_TRUE(keychain.setItem("other", "a", "x"));
    // A nullopt matches any value: this takes "a" from both services, the next call takes the
    // remaining "b" and "c", and the third finds nothing.
    EXPECT_EQ(keychain.removeMatching(std::nullopt, std::string_view("a")), 2u);
    EXPECT_EQ(keychain.removeMatching(std::string_view("pages"), std::nullopt), 2u);
    EXPECT_EQ(keychain.removeMatching(std::string_view("pages"), std::nullopt), 0u);
    EXPECT_TRUE(keychain.itemNames().empty());
    ASSERT_TRUE(keychain.setItem("k", "k", "v"));
    EXPECT_TRUE(keychain.removeItem("k", "k"));
    // Removing an item that is already gone still counts as success.
    EXPECT_TRUE(keychain.removeItem("k", "k"));
    ASSERT_TRUE(keychain.flush());
    EXPECT_FALSE(Keychain(box).item("k", "k"));
}

TEST_F(KeychainTest, AFailedWriteKeepsTheOldItems) {
    auto blocked = platform::Sandbox::makeTemporary();
    // With a plain file in the folder's place, the first setItem already reports the failure, with
    // no flush needed, and the refused item must not linger in memory.
    ASSERT_TRUE(platform::FileManager::writeFile(blocked->library(), "not a folder"));
    Keychain keychain(blocked);
    EXPECT_FALSE(keychain.setItem("s", "a", "v"));
    EXPECT_FALSE(keychain.item("s", "a"));
}

TEST_F(KeychainTest, ACorruptFileReadsAsEmpty) {
    ASSERT_TRUE(platform::FileManager::createDirectory(box->keychains()));
    // The samples range from text that is not JSON to valid JSON of the wrong shape and an item
    // whose fields cannot be decoded.
    for (const char* text :
         {"", "{", R"({"version":1,"items":[{"service":"zz","account":"00","secret":"0"}]})",
          R"({"version":1,"items":{}})", "null"}) {
        ASSERT_TRUE(platform::FileManager::writeFile(box->keychainFile(), text));
        Keychain keychain(box);
        EXPECT_TRUE(keychain.itemNames().empty()) << text;
    }
}

TEST_F(KeychainTest, TheSharedKeychainUsesTheCurrentSandbox) {
    platform::Sandbox::setCurrent(box);
    ASSERT_TRUE(Keychain::standard().setItem("s", "a", "v"));
    platform::SharedInstances::resetAll();
    // The same sandbox is made current again after the reset, so the shared keychain has to find
    // the value in that sandbox's file.
    platform::Sandbox::setCurrent(box);
    EXPECT_EQ(Keychain::standard().item("s", "a"), "v");
}

TEST_F(KeychainTest, AWriteThatFailsLaterIsToldByTheNextChangeWhichKeepsTheItemsBefore) {
    Keychain keychain(box);
    ASSERT_TRUE(keychain.setItem("s", "kept", "1"));
    // Waiting here makes sure no pending write puts the file back after it is removed below.
    ASSERT_TRUE(keychain.flush());
    // A folder where the file belongs: the folder check passes, the write cannot.
    std::filesystem::remove(box->keychainFile());
    ASSERT_TRUE(platform::FileManager::createDirectory(box->keychainFile() / "in-the-way"));
    // This change is accepted before its write is tried. The flush then reports the failure, and
    // the next setItem is refused and leaves no trace, while "queued" stays readable in memory.
    EXPECT_TRUE(keychain.setItem("s", "queued", "2"));
    EXPECT_FALSE(keychain.flush());
    EXPECT_FALSE(keychain.setItem("s", "refused", "3"));
    EXPECT_FALSE(keychain.item("s", "refused"));
    EXPECT_EQ(keychain.item("s", "queued"), "2");
    std::filesystem::remove_all(box->keychainFile());
    // Once the way is clear, a single change writes the whole set again: "kept" and "queued"
    // return although the old file was deleted.
    EXPECT_TRUE(keychain.setItem("s", "after", "4"));
    EXPECT_TRUE(keychain.flush());
    Keychain restarted(box);
    EXPECT_EQ(restarted.item("s", "kept"), "1");
    EXPECT_EQ(restarted.item("s", "queued"), "2");
    EXPECT_EQ(restarted.item("s", "after"), "4");
    EXPECT_FALSE(restarted.item("s", "refused"));
}
