/*
 * Keeps a mutex-guarded list of observer entries and delivers posts to the matching ones. Adding
 * appends an entry and returns its id as a token. Removal, reset and the clean-up at the start of
 * a post go through takeOut, which unlinks entries and marks them inactive. A post copies the
 * matching entries under the lock and calls them after letting it go, so it checks each entry's
 * flag and owner again just before the call. The same lock guards a bounded record of recent
 * posts, which the query methods copy from.
 */
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <iterator>
#include <mutex>
#include <utility>

#include "platform/foundation/SharedInstances.h"

namespace platform {

// The pointer leads into userInfo, so it holds only while this notification and that item exist.
const UserInfoValue* Notification::find(const std::string& key) const {
    auto it = userInfo.find(key);
    return it == userInfo.end() ? nullptr : &it->second;
}

namespace {

struct Entry {
    std::uint64_t id = 0;
    const void* owner = nullptr;
    // Needed beside liveness because an empty weak_ptr also reports expired; without the flag,
    // entries with a plain owner would look abandoned.
    bool weaklyOwned = false;
    std::weak_ptr<const void> liveness;
    std::string name;
    const void* sender = nullptr;
    NotificationCenter::Observer observer;
    // Atomic because takeOut clears it under the lock while a post on another thread reads it
    // without the lock.
    std::atomic<bool> active{true};

    bool ownerGone() const { return weaklyOwned && liveness.expired(); }
    // An entry with a sender does not match a post that names none; an entry with neither name nor
    // sender matches every post.
    bool matches(const std::string& postedName, const void* postedObject) const {
        return (name.empty() || name == postedName) && (!sender || sender == postedObject);
    }
};

}  // namespace

struct NotificationCenter::State {
    mutable std::mutex mutex;
    std::vector<std::shared_ptr<Entry>> entries;
    std::deque<Notification> record;
    std::uint64_t nextId = 1;

    // Lock held. Takes out the entries the predicate picks and hands them back, so that their
    // observers (and what those capture) are destroyed after the lock is let go.
    template <class Pick>
    std::vector<std::shared_ptr<Entry>> takeOut(Pick pick) {
        std::vector<std::shared_ptr<Entry>> taken;
        // The stable partition keeps the remaining entries in registration order, which is the
        // order in which post calls them.
        auto keep = std::stable_partition(entries.begin(), entries.end(),
                                          [&](const auto& entry) { return !pick(*entry); });
        for (auto it = keep; it != entries.end(); ++it) {
            (*it)->active = false;
            taken.push_back(std::move(*it));
        }
        entries.erase(keep, entries.end());
        return taken;
    }
};

// The reset hook is registered inside the static's initializer, so it is registered once, however
// many threads ask for the centre first.
NotificationCenter& NotificationCenter::defaultCenter() {
    // Never destroyed: workers may post while the process exits.
    static NotificationCenter* const center = [] {
        auto* made = new NotificationCenter();
        SharedInstances::registerReset("NotificationCenter.default", [made] { made->reset(); });
        return made;
    }();
    return *center;
}

NotificationCenter::NotificationCenter() : state_(std::make_unique<State>()) {}

// Defined here, where State is complete, because unique_ptr needs the full type to delete it.
NotificationCenter::~NotificationCenter() = default;

NotificationCenter::Token NotificationCenter::addObserver(const void* owner,
                                                          const std::string& name,
                                                          const void* sender, Observer observer) {
    return addEntry(owner, std::nullopt, name, sender, std::move(observer));
}

NotificationCenter::Token NotificationCenter::addEntry(
    const void* owner, std::optional<std::weak_ptr<const void>> liveness, const std::string& name,
    const void* sender, Observer observer) {
    // An empty function is not stored; the caller gets token 0, which removeObserver ignores, as
    // real ids start at 1.
    if (!observer) return {};
    auto entry = std::make_shared<Entry>();
    entry->owner = owner;
    // An empty shared_ptr as owner still sets this flag, so such an entry counts as abandoned from
    // the start and the next post drops it.
    entry->weaklyOwned = liveness.has_value();
    if (liveness) entry->liveness = std::move(*liveness);
    entry->name = name;
    entry->sender = sender;
    entry->observer = std::move(observer);
    std::lock_guard lock(state_->mutex);
    entry->id = state_->nextId++;
    state_->entries.push_back(entry);
    return Token{entry->id};
}

void NotificationCenter::removeObserver(Token token) {
    if (token.id == 0) return;
    // Declared before the lock so that it is destroyed after it: a captured object's destructor
    // may call back into this centre, and the mutex is not recursive.
    std::vector<std::shared_ptr<Entry>> taken;
    std::lock_guard lock(state_->mutex);
    taken = state_->takeOut([&](const Entry& entry) { return entry.id == token.id; });
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name,
                                        const void* sender) {
    if (!owner) return;
    std::vector<std::shared_ptr<Entry>> taken;
    std::lock_guard lock(state_->mutex);
    taken = state_->takeOut([&](const Entry& entry) {
        // A given name is compared with the registered one, so removing "A" leaves the owner's
        // observer that was registered for every name.
        return entry.owner == owner && (name.empty() || entry.name == name) &&
               (!sender || entry.sender == sender);
    });
}

void NotificationCenter::post(const std::string& name, const void* object, UserInfo userInfo) {
    Notification notification{name, object, std::move(userInfo)};
    // Shared ownership keeps an entry usable even if it is removed during delivery. Observers
    // added meanwhile are not in this list and miss the current post.
    std::vector<std::shared_ptr<Entry>> matching;
    std::vector<std::shared_ptr<Entry>> released;
    {
        std::lock_guard lock(state_->mutex);
        // Abandoned entries are swept on any post, whatever its name; until then observerCount
        // skips them itself.
        released = state_->takeOut([](const Entry& entry) { return entry.ownerGone(); });
        for (const auto& entry : state_->entries) {
            if (entry->matches(name, object)) matching.push_back(entry);
        }
        state_->record.push_back(notification);
        // One post adds one record, so dropping one is enough: the 1001st pushes out the first.
        if (state_->record.size() > kRecordedPosts) state_->record.pop_front();
    }
    for (const auto& entry : matching) {
        if (!entry->active) continue;
        // The owner is kept alive while its observer runs.
        std::shared_ptr<const void> owner = entry->liveness.lock();
        // A weak owner may have gone since the entry was collected, for instance released by an
        // earlier observer. For a plain owner the lock is also null, but the call goes ahead.
        if (entry->weaklyOwned && !owner) continue;
        entry->observer(notification);
    }
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
    std::lock_guard lock(state_->mutex);
    return std::count_if(state_->entries.begin(), state_->entries.end(), [&](const auto& entry) {
        return entry->name == name && !entry->ownerGone();
    });
}

std::vector<Notification> NotificationCenter::posts() const {
    std::lock_guard lock(state_->mutex);
    return {state_->record.begin(), state_->record.end()};
}

std::vector<Notification> NotificationCenter::posts(const std::string& name) const {
    std::vector<Notification> named;
    std::lock_guard lock(state_->mutex);
    std::copy_if(state_->record.begin(), state_->record.end(), std::back_inserter(named),
                 [&](const Notification& posted) { return posted.name == name; });
    return named;
}

void NotificationCenter::clearPosts() {
    std::deque<Notification> dropped;
    std::lock_guard lock(state_->mutex);
    dropped.swap(state_->record);
}

// nextId is left as it is, so a token from before the reset can't match a later observer. A post
// already under way skips its remaining entries, since takeOut has made them inactive.
void NotificationCenter::reset() {
    std::vector<std::shared_ptr<Entry>> taken;
    std::deque<Notification> dropped;
    std::lock_guard lock(state_->mutex);
    taken = state_->takeOut([](const Entry&) { return true; });
    dropped.swap(state_->record);
}

}  // namespace platform
