/*
 * Checks the store that holds the user id, the session key and the key's date: where each is kept,
 * when a renewal is due and what observers hear. Storing a key stamps it with the test clock's
 * time, and the age rule is measured against that date. A restart drops the instance in memory, so
 * whatever is read afterwards came from the defaults or the keychain. A failed save has to leave
 * fields and observers as if nothing had been asked.
 */
#include "app/gateway/OrvUserDefault.h"

#include <vector>

#include "app/support/GatewayFixture.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"

namespace gateway::test {
namespace {

using Text = OrvUserDefault::Text;

class OrvUserDefaultTest : public GatewayFixture {
  protected:
    // Asks for the shared instance each time, so a test gets the fresh one after a restart without
    // holding on to the former.
    std::shared_ptr<OrvUserDefault> store() { return OrvUserDefault::sharedUserDefault(); }
};

TEST_F(OrvUserDefaultTest, KeepsIdInDefaultsAndKeyInKeychainAcrossARestart) {
    store()->setUserId("10001");
    // The half second shows that the date is kept with its fraction and not cut to whole seconds.
    clock()->advance(12.5);
    const double storedAt = clock()->now();
    store()->setSessionKey("k3y-of-the-session");
    EXPECT_EQ(store()->sessionKeyDate(), storedAt);

    // If loading stamped the key anew, the date would be 100 seconds later than storedAt.
    clock()->advance(100);
    restart();
    EXPECT_EQ(store()->userId(), "10001");
    EXPECT_EQ(store()->sessionKey(), "k3y-of-the-session");
    EXPECT_EQ(store()->sessionKeyDate(), storedAt);

    auto& defaults = platform::UserDefaults::standard();
    // The names are spelled out because they are the stored form: under other names, values saved
    // earlier would no longer be found.
    EXPECT_EQ(defaults.stringForKey("OrvUserId"), "10001");
    EXPECT_EQ(defaults.dateForKey("OrvSessionKeyDate"), storedAt);
    EXPECT_EQ(platform::Keychain::standard().item("OrvSessionKey", ""), "k3y-of-the-session");
    // The key is a secret: it never reaches the defaults file.
    auto file = platform::FileManager::readFile(platform::Sandbox::current()->userDefaultsFile());
    // An unreadable file would hold no key either, so the search counts only once the read has
    // worked.
    ASSERT_TRUE(file.ok());
    EXPECT_EQ(file->find("k3y-of-the-session"), std::string::npos);
}

TEST_F(OrvUserDefaultTest, NothingStoredReadsAsAbsentAndDue) {
    EXPECT_EQ(store()->userId(), std::nullopt);
    EXPECT_EQ(store()->sessionKey(), std::nullopt);
    EXPECT_EQ(store()->sessionKeyDate(), std::nullopt);
    EXPECT_TRUE(store()->shouldUpdateSessionKey());
}

TEST_F(OrvUserDefaultTest, AFailedSaveLeavesTheFieldsAndTellsNoObserver) {
    store()->setUserId("10001");
    store()->setSessionKey("old");
    const auto oldDate = store()->sessionKeyDate();
    int changes = 0;
    // Observers are added after the first values are stored, so the count covers only what
    // follows.
    store()->observableUserId().observe(
        [&](const Text&, const std::optional<Text>&) { ++changes; });
    store()->observableSessionKey().observe(
        [&](const Text&, const std::optional<Text>&) { ++changes; });

    platform::UserDefaults::standard().setFailsSynchronizeForTesting(true);
    // A date stamped in spite of the failed save would be 60 seconds off oldDate.
    clock()->advance(60);
    store()->setUserId("20002");
    store()->setSessionKey("new");
    EXPECT_EQ(store()->userId(), "10001");
    EXPECT_EQ(store()->sessionKey(), "old");
    EXPECT_EQ(store()->sessionKeyDate(), oldDate);
    EXPECT_EQ(changes, 0);

    platform::UserDefaults::standard().setFailsSynchronizeForTesting(false);
    // The same value is taken once saving works again, so the failed attempt left nothing behind
    // that would make it look already stored. The count of one is this key change alone.
    store()->setSessionKey("new");
    EXPECT_EQ(store()->sessionKey(), "new");
    EXPECT_EQ(changes, 1);
}

TEST_F(OrvUserDefaultTest, ObserversSeeNewAndOldValues) {
    std::vector<std::pair<Text, std::optional<Text>>> seen;
    store()->observableSessionKey().observe(
        [&](const Text& now, const std::optional<Text>& before) {
            seen.emplace_back(now, before);
        });
    store()->setSessionKey("first");
    store()->setSessionKey("second");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, "first");
    // The first change reports an empty text as the old value and not an absent one, although the
    // store itself reads an unset key as absent.
    EXPECT_EQ(seen[0].second, std::optional<Text>(Text{}));
    EXPECT_EQ(seen[1].first, "second");
    EXPECT_EQ(seen[1].second, std::optional<Text>("first"));
}

TEST_F(OrvUserDefaultTest, RenewalIsDueStrictlyAfterTheLifetime) {
    struct Case {
        const char* what;
        double dateOffset;   // the key date, relative to the start
        double clockOffset;  // where the clock then stands, relative to the start
        bool due;
    } cases[] = {
        {"just stored", 0, 0, false},
        {"one second short", 0, 14399, false},
        {"exactly the lifetime", 0, 14400, false},
        {"a second past", 0, 14401, true},
        {"days old", 0, 86400 * 3, true},
        // The clock was set back after the key was stored.
        {"date an hour ahead", 3600, 0, false},
        {"date a day ahead", 86400, 0, false},
        {"lifetime after a date ahead", 3600, 3600 + 14400, false},
        {"past the lifetime after a date ahead", 3600, 3600 + 14401, true},
    };
    // The rule for a stored key's age; a missing key is always due.
    store()->setSessionKey("k-1");
    const double start = clock()->now();
    for (const auto& c : cases) {
        // Replaces the date stamped when the key was stored. Both date and clock are set from the
        // same start, so no case depends on the one before. For the last one the age is 3600 +
        // 14401 - 3600 = 14401 seconds, just over the lifetime; a date an hour ahead gives -3600
        // and is not due.
        store()->setSessionKeyDate(start + c.dateOffset);
        clock()->set(start + c.clockOffset);
        EXPECT_EQ(store()->shouldUpdateSessionKey(), c.due) << c.what;
    }
    // The key is still there; a missing date alone is enough to make it due.
    store()->setSessionKeyDate(std::nullopt);
    EXPECT_TRUE(store()->shouldUpdateSessionKey());
}

TEST_F(OrvUserDefaultTest, TheResetMakesTheNextUseLoadAgain) {
    // Holding the first instance keeps its memory in use, so the new store cannot get the same
    // address and the comparison below means something.
    auto first = store();
    first->setSessionKeyDate(1.0);
    restart();
    EXPECT_NE(store().get(), first.get());
    // A date set on its own lives only in memory: it is gone after the restart, while one stamped
    // by storing a key survives.
    EXPECT_EQ(store()->sessionKeyDate(), std::nullopt);
}

}  // namespace
}  // namespace gateway::test
