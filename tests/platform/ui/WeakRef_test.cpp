/*
 * Checks when a WeakRef can still be locked, for two kinds of target. One made from an Object,
 * whether by shared_ptr, raw pointer or this, empties when that object ends, even if nothing
 * shares it. One made from a type outside Object just holds the address, so its target has to
 * outlive it.
 */
#include "platform/ui/WeakRef.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct WeakRefListener {
    virtual ~WeakRefListener() = default;
    virtual int answer() = 0;
};

// Hands out a weak reference to itself from its constructor, as a view wiring its children does.
class WeakRefPage : public Object, public WeakRefListener {
  public:
    // Runs before make_shared has handed back an owner, so the reference has to be made without
    // any shared_ptr existing yet and still join the later ownership.
    explicit WeakRefPage(WeakRef<WeakRefListener>* out) { *out = this; }
    int answer() override { return 42; }
};

TEST(WeakRefTest, MadeInAConstructorFollowsTheObjectsLife) {
    WeakRef<WeakRefListener> ref;
    auto page = std::make_shared<WeakRefPage>(&ref);
    auto locked = ref.lock();
    ASSERT_TRUE(locked);
    EXPECT_EQ(locked->answer(), 42);
    // The lock owns the page like any shared_ptr.
    EXPECT_EQ(page.use_count(), 2);
    locked.reset();
    page.reset();
    EXPECT_FALSE(ref.lock());
    EXPECT_TRUE(ref.expired());
}

TEST(WeakRefTest, GoneOnceDestructionBegins) {
    struct Probe : Object {
        WeakRef<Probe> self;
        bool* sawItself = nullptr;
        ~Probe() override { *sawItself = static_cast<bool>(self.lock()); }
    };
    // Starts true so that a destructor that never ran would fail the test too. It lives outside
    // the probe because the probe's own members are gone after the reset.
    bool sawItself = true;
    auto probe = std::make_shared<Probe>();
    probe->self = probe.get();
    probe->sawItself = &sawItself;
    probe.reset();
    EXPECT_FALSE(sawItself);
}

TEST(WeakRefTest, AnObjectNobodySharesIsReachedUntilItEnds) {
    WeakRef<WeakRefListener> ref;
    {
        WeakRefPage onStack(&ref);
        EXPECT_EQ(ref.lock()->answer(), 42);
    }
    EXPECT_FALSE(ref.lock());
}

TEST(WeakRefTest, SharedAndPlainForms) {
    WeakRef<WeakRefListener> unused;
    auto page = std::make_shared<WeakRefPage>(&unused);
    WeakRef<WeakRefPage> fromShared(page);
    EXPECT_EQ(fromShared.lock(), page);
    EXPECT_TRUE(fromShared.refersTo(page.get()));

    // Not an Object: held unretained, as the platform's assign references are.
    struct Plain : WeakRefListener {
        int answer() override { return 7; }
    } plain;
    WeakRef<WeakRefListener> assign(&plain);
    EXPECT_EQ(assign.lock()->answer(), 7);

    WeakRef<WeakRefListener> none(nullptr);
    EXPECT_FALSE(none.lock());
    page.reset();
    EXPECT_FALSE(fromShared.lock());
}

}  // namespace
}  // namespace platform
