/*
 * Tests a value holder that tells its observers the new and the old value on each set. Observers
 * can be tied to an owner or removed by token, and may call back into the holder while being
 * notified. The tests follow such calls through removal, a nested set and even the holder's
 * destruction. A recorder in the fixture copies what it hears for comparison.
 */
#include "platform/foundation/Observable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

struct Change {
    std::string newValue;
    std::optional<std::string> oldValue;
    bool operator==(const Change&) const = default;
};

class ObservableTest : public ::testing::Test {
  protected:
    Observable<std::string> userId{"u1"};
    std::vector<Change> seen;

    Observable<std::string>::Observer record() {
        return [this](const std::string& now, const std::optional<std::string>& before) {
            seen.push_back({now, before});
        };
    }
};

TEST_F(ObservableTest, ObserverGetsNewAndOldOnEverySet) {
    userId.observe(record());
    userId.set("u2");
    // Setting an equal value still notifies, with old and new the same.
    userId.set("u2");
    EXPECT_EQ(seen, (std::vector<Change>{{"u2", "u1"}, {"u2", "u2"}}));
    EXPECT_EQ(userId.get(), "u2");
}

TEST_F(ObservableTest, InitialCallCarriesTheCurrentValueAndNoOldOne) {
    // The flag asks for a call at registration, before any change, so there is no old value to
    // report.
    userId.observe(record(), true);
    userId.set("u2");
    EXPECT_EQ(seen, (std::vector<Change>{{"u1", std::nullopt}, {"u2", "u1"}}));
}

TEST_F(ObservableTest, RemovedObserverIsNotCalledEvenLaterInTheSameSet) {
    Observable<std::string>::Token second;
    userId.observe([&](const std::string&, const std::optional<std::string>&) {
        // This observer has to be registered first so that it removes the recorder before its turn
        // comes; the token is read only when set runs.
        userId.removeObserver(second);
    });
    second = userId.observe(record());
    userId.set("u2");
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(userId.observerCount(), 1u);
}

TEST_F(ObservableTest, ReleasedOwnerIsNeverCalledAgain) {
    auto page = std::make_shared<int>(0);
    userId.observe(page, record());
    userId.set("u2");
    page.reset();
    EXPECT_EQ(userId.observerCount(), 0u);
    userId.set("u3");
    EXPECT_EQ(seen, (std::vector<Change>{{"u2", "u1"}}));
}

TEST_F(ObservableTest, SetInsideAnObserverNotifiesInOrderWithTheRightValues) {
    userId.observe([&](const std::string& now, const std::optional<std::string>&) {
        // The condition ends the recursion: during the nested set the value is "u3", so no further
        // set follows.
        if (now == "u2") userId.set("u3");
    });
    userId.observe(record());
    userId.set("u2");
    // The nested change is heard first; the outer one still reports its own values.
    EXPECT_EQ(seen, (std::vector<Change>{{"u3", "u2"}, {"u2", "u1"}}));
    EXPECT_EQ(userId.get(), "u3");
}

TEST(ObservableLifetimeTest, ObserverMayDestroyTheValueItWatches) {
    auto holder = std::make_unique<Observable<int>>(0);
    int calls = 0;
    holder->observe([&](const int&, const std::optional<int>&) {
        ++calls;
        // This destroys the holder while its set is still running, so set must not touch its
        // members afterwards. The second observer is still called, which makes the count 2.
        holder.reset();
    });
    holder->observe([&](const int&, const std::optional<int>&) { ++calls; });
    holder->set(1);
    EXPECT_EQ(holder, nullptr);
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace platform
