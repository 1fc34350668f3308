// The queue of failed scans in the user-defaults file of a temporary sandbox: kept across a
// restart, sent once when the network is back, never confused with the class's own flag, and a
// value of another kind read as no queue.
#include <gtest/gtest.h>

#include "app/enrolment/attendance/WyxAdminSignQueue.h"
#include "app/enrolment/model/WyxAdminSignCommit.h"
#include "app/gateway/KibHTTPEngine.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/app/enrolment/attendance/AttendanceFixture.h"

using nlohmann::json;

namespace attendance::test {
namespace {

using QueueStore = AttendanceFixture;

// The scan takes its time from the clock, which the fixture sets to 09:00, so two scans of one
// user made in a row count as the same scan.
std::shared_ptr<WyxAdminSignCommit> scanOf(const char* user) {
    return WyxAdminSignCommit::initForCurrentTimeWithUserId(user, "c1003");
}

TEST_F(QueueStore, AScanQueuedOfflineIsKeptOnFileAndSentOnceWhenTheNetworkIsBack) {
    networkOff();
    bool failed = false;
    // The record is made before the call, so the batch sent later can be compared with the scan as
    // first taken.
    const auto scan = scanOf("10004");
    KibHTTPEngine::sharedEngine()->revise_adminSingleQRScanWithClassId(
        std::string(kClass), std::string("10004"), [](const auto&) {},
        [&](const auto&) {
            failed = true;
            WyxAdminSignQueue::add(kClass, scan);
        });
    settle();
    ASSERT_TRUE(failed);
    EXPECT_EQ(callsOf("kib.signup.stusignbyadmin"), 0u);
    // Restarting before the network returns makes the read below depend on what was stored, not on
    // objects still in memory.
    restart();
    networkOn();
    const auto waiting = WyxAdminSignQueue::read(kClass);
    ASSERT_EQ(waiting.size(), 1u);
    int sent = 0;
    KibHTTPEngine::sharedEngine()->revise_adminBatchQRScanWithBatch(
        waiting,
        [&](const auto&) {
            ++sent;
            // Only the records that went out are removed, and only once the batch has succeeded.
            // The callback refers to local variables, so settle must run before the test returns.
            WyxAdminSignQueue::removeSent(kClass, waiting);
        },
        [](const auto&) {});
    settle();
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(callsOf("kib.signup.stubatchsignbyadmin"), 1u);
    // The outer array holds the call's arguments and the inner one is the batch, here of one scan.
    EXPECT_EQ(lastPayload("kib.signup.stubatchsignbyadmin"),
              json::array({json::array({scan->dictionary()})}));
    restart();
    EXPECT_TRUE(WyxAdminSignQueue::read(kClass).empty());
    // Sending the last scan removes the key itself; no empty archive stays behind.
    EXPECT_FALSE(platform::UserDefaults::standard().objectForKey(WyxAdminSignQueue::keyOf(kClass)));
}

// The class id alone is the key of the class's flag, while the queue has its own key from keyOf.
// Text that isn't JSON, an archive of another class and an object list that is a number all read
// as empty, and reading leaves them as they were. The first add replaces the foreign value; the
// second returns false as a duplicate.
TEST_F(QueueStore, TheClassFlagAndForeignValuesAreNoQueueAndStayUntilAScanIsAdded) {
    auto& store = platform::UserDefaults::standard();
    store.setString("exist", kClass);
    for (const char* stored :
         {"not an archive", R"({"v":1,"class":"KibTopic","fields":{}})",
          R"({"v":1,"class":"WyxAdminSignQueue","fields":{"NS.objects":7}})"}) {
        store.setString(stored, WyxAdminSignQueue::keyOf(kClass));
        EXPECT_TRUE(WyxAdminSignQueue::read(kClass).empty()) << stored;
        EXPECT_EQ(store.stringForKey(WyxAdminSignQueue::keyOf(kClass)), stored);
    }
    ASSERT_TRUE(WyxAdminSignQueue::add(kClass, scanOf("10004")));
    EXPECT_FALSE(WyxAdminSignQueue::add(kClass, scanOf("10004")));
    EXPECT_EQ(WyxAdminSignQueue::read(kClass).size(), 1u);
    EXPECT_EQ(store.stringForKey(kClass), "exist");
}

// A bad entry costs only itself: a bare string and an archive of another class are appended after
// a good scan, and that scan is still read.
TEST_F(QueueStore, ARecordThatIsNoScanIsSkippedAndTheRestRead) {
    ASSERT_TRUE(WyxAdminSignQueue::add(kClass, scanOf("10004")));
    auto& store = platform::UserDefaults::standard();
    auto archive = json::parse(*store.stringForKey(WyxAdminSignQueue::keyOf(kClass)));
    archive["fields"]["NS.objects"].push_back("junk");
    archive["fields"]["NS.objects"].push_back({{"v", 1}, {"class", "KibTopic"}, {"fields", {}}});
    store.setString(archive.dump(), WyxAdminSignQueue::keyOf(kClass));
    const auto records = WyxAdminSignQueue::read(kClass);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->userId(), "10004");
}

}  // namespace
}  // namespace attendance::test
