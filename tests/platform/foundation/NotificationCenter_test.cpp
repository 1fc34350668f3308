/*
 * Tests a center that passes named notifications from a sender to registered observers. An
 * observer is filtered by name and sender, and can be removed by token, by owner or by owner plus
 * name and sender. Posting calls the matching observers directly on the posting thread and also
 * records the notification for later inspection. The tests also cover what happens when observers
 * vanish during a post, when owners are released, and when several threads post at once.
 */
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/foundation/SharedInstances.h"

namespace platform {
namespace {

// The three ints serve only as distinct addresses for senders and owners; their values are not
// used.
class NotificationCenterTest : public ::testing::Test {
  protected:
    NotificationCenter center;
    int senderA = 0;
    int senderB = 0;
    int owner = 0;
    std::vector<std::string> heard;

    // The callback keeps a pointer to the fixture and appends to a plain vector without a lock, so
    // it suits only posts made from one thread.
    NotificationCenter::Observer hear(std::string label) {
        return [this, label](const Notification&) { heard.push_back(label); };
    }
};

TEST_F(NotificationCenterTest, ObserversHearTheirNameFromAnyOrTheirOneSender) {
    center.addObserver(&owner, "keyboard", nullptr, hear("any sender"));
    center.addObserver(&owner, "keyboard", &senderA, hear("from A"));
    // An empty name listens to every name, just as a null sender listens to every sender.
    center.addObserver(&owner, "", nullptr, hear("every name"));
    center.addObserver(&owner, "other", nullptr, hear("other name"));

    struct Case {
        const void* sender;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {&senderA, {"any sender", "from A", "every name"}},
        {&senderB, {"any sender", "every name"}},
        {nullptr, {"any sender", "every name"}},
    };
    // The comparison includes order: observers are called in the order they were added. A post
    // without a sender does not reach the observer bound to A.
    for (const auto& c : cases) {
        heard.clear();
        center.post("keyboard", c.sender);
        EXPECT_EQ(heard, c.expected);
    }
}

TEST_F(NotificationCenterTest, PostCarriesItsUserInfo) {
    struct Frame {
        double height;
    };
    double height = 0;
    std::string text;
    bool flag = false;
    // The callback runs inside post, so the locals it captures by reference are still alive; the
    // checks after the post prove that it ran at all.
    center.addObserver(nullptr, "frame", nullptr, [&](const Notification& n) {
        height = n.find("frame")->payloadAs<Frame>()->height;
        text = *n.find("curve")->text();
        flag = n.find("animated")->flag().value_or(false);
        EXPECT_EQ(n.find("duration")->number(), 0.25);
        // The readers do not convert between kinds: text gives no number, and a payload asked for
        // as another type gives a null pointer.
        EXPECT_EQ(n.find("curve")->number(), std::nullopt);
        EXPECT_EQ(n.find("frame")->payloadAs<int>(), nullptr);
        EXPECT_EQ(n.find("missing"), nullptr);
    });
    center.post("frame", &senderA,
                {{"frame", UserInfoValue::payload(Frame{216})},
                 {"curve", "easeInOut"},
                 {"animated", true},
                 {"duration", 0.25}});
    EXPECT_EQ(height, 216);
    EXPECT_EQ(text, "easeInOut");
    EXPECT_TRUE(flag);
}

TEST_F(NotificationCenterTest, RemovalByTokenOwnerNameAndSender) {
    auto token = center.addObserver(&owner, "a", nullptr, hear("a by token"));
    center.addObserver(&owner, "a", &senderA, hear("a from A"));
    center.addObserver(&owner, "b", nullptr, hear("b"));
    int other = 0;
    center.addObserver(&other, "a", nullptr, hear("a other owner"));

    center.removeObserver(token);
    // The owner and name fit, but its remaining "a" observer is bound to sender A, so nothing
    // goes.
    center.removeObserver(&owner, "a", &senderB);  // matches nothing
    center.post("a", &senderA);
    EXPECT_EQ(heard, (std::vector<std::string>{"a from A", "a other owner"}));

    heard.clear();
    // Without a sender, this removes the owner's "a" observers whatever sender they are bound to;
    // the other owner's stays.
    center.removeObserver(&owner, "a");
    center.post("a", &senderA);
    center.post("b");
    EXPECT_EQ(heard, (std::vector<std::string>{"a other owner", "b"}));

    // Owner alone covers all names, so "b" goes too, leaving one "a" observer.
    center.removeObserver(&owner);
    EXPECT_EQ(center.observerCount("b"), 0u);
    EXPECT_EQ(center.observerCount("a"), 1u);
}

TEST_F(NotificationCenterTest, ReleasedOwnerIsNeverCalledAndNoLongerCounts) {
    auto page = std::make_shared<int>(1);
    int calls = 0;
    // The center must not keep the owner alive. The callback does not capture page either, since
    // that would hold it and the reset below would release nothing.
    center.addObserver(page, "foreground", nullptr, [&](const Notification&) { ++calls; });
    center.post("foreground");
    EXPECT_EQ(center.observerCount("foreground"), 1u);
    page.reset();
    EXPECT_EQ(center.observerCount("foreground"), 0u);
    center.post("foreground");
    EXPECT_EQ(calls, 1);
}

TEST_F(NotificationCenterTest, ObserverRemovedDuringAPostIsNotCalledByIt) {
    NotificationCenter::Token second;
    // The token is captured by reference because it is filled in only after this registration; it
    // is read when the post happens. The callback also posts again, so the center must allow calls
    // back into it during delivery.
    center.addObserver(&owner, "n", nullptr, [&](const Notification&) {
        heard.push_back("first");
        center.removeObserver(second);
        center.post("nested");
    });
    second = center.addObserver(&owner, "n", nullptr, hear("second"));
    center.addObserver(&owner, "nested", nullptr, hear("nested"));
    center.post("n");
    // The nested post is delivered before the outer one goes on, and "second" is skipped although
    // it was registered when that post began.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "nested"}));
}

TEST_F(NotificationCenterTest, RemovalThroughABaseClassPointerFindsTheObject) {
    struct Base {
        virtual ~Base() = default;
        int base = 0;
    };
    struct Other {
        virtual ~Other() = default;
        int other = 0;
    };
    // Other comes first, so the Base part sits at a different address from the Page. Comparing raw
    // pointers would miss the match; both bases are polymorphic, which lets the whole object be
    // found from either.
    struct Page : Other, Base {};
    Page page;
    center.addObserver(&page, "n", nullptr, hear("page"));
    center.removeObserver(static_cast<const Base*>(&page));
    EXPECT_EQ(center.observerCount("n"), 0u);
}

TEST_F(NotificationCenterTest, RecordKeepsPostsInOrderUntilCleared) {
    // Posts are recorded even though nobody is observing.
    center.post("one", &senderA);
    center.post("two");
    center.post("one", nullptr, {{"n", 2}});
    auto all = center.posts();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name, "one");
    EXPECT_EQ(all[0].object, &senderA);
    EXPECT_EQ(center.posts("one").size(), 2u);
    EXPECT_EQ(center.posts("one")[1].find("n")->number(), 2.0);
    center.clearPosts();
    EXPECT_TRUE(center.posts().empty());

    // Five posts more than the record can hold must leave it at its limit.
    for (std::size_t i = 0; i < NotificationCenter::kRecordedPosts + 5; ++i) center.post("x");
    EXPECT_EQ(center.posts().size(), NotificationCenter::kRecordedPosts);
}

TEST_F(NotificationCenterTest, PostsFromWorkerThreadsAreDeliveredOnThePostingThread) {
    // Atomic counters are needed because four workers may run the callback at the same time.
    std::atomic<int> calls{0};
    std::atomic<int> offMain{0};
    const auto mainThread = std::this_thread::get_id();
    center.addObserver(&owner, "radio", nullptr, [&](const Notification&) {
        ++calls;
        if (std::this_thread::get_id() != mainThread) ++offMain;
    });
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&] {
            for (int i = 0; i < 100; ++i) center.post("radio");
        });
    }
    // Adding and removing observers while the workers post puts the center's locking under load.
    // It must not disturb the lasting observer, which hears 4 x 100 = 400 posts.
    for (int i = 0; i < 50; ++i) {
        auto token = center.addObserver(&senderA, "radio", nullptr, [](const Notification&) {});
        center.removeObserver(token);
    }
    // The counters are final only after the join, and the workers use locals that must outlive
    // them.
    for (auto& t : workers) t.join();
    EXPECT_EQ(calls.load(), 400);
    EXPECT_EQ(offMain.load(), 400);
}

TEST(NotificationCenterDefaultTest, SharedCenterIsResetWithTheOthers) {
    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(nullptr, "n", nullptr, [](const Notification&) {});
    center.post("n");
    SharedInstances::resetAll();
    // The reset empties the center in place, so references taken earlier stay valid.
    EXPECT_EQ(&NotificationCenter::defaultCenter(), &center);
    EXPECT_EQ(center.observerCount("n"), 0u);
    EXPECT_TRUE(center.posts().empty());
}

}  // namespace
}  // namespace platform
