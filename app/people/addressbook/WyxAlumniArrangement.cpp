/*
 * Carries an arrangement through its three steps: keyed computes the keys, sort orders the
 * entries, and arrange joins them through the runner. The counter ties a result to its request,
 * and it is a plain number, so it is touched only outside the sorting step.
 */
#include "app/people/addressbook/WyxAlumniArrangement.h"

#include <algorithm>

#include "app/gateway/model/KibUser.h"
#include "app/people/addressbook/WyxAlumniSortKey.h"
#include "platform/foundation/WorkQueue.h"

namespace {

void onTheSharedQueue(std::function<WyxAlumniArrangement::Entries()> sort,
                      std::function<void(WyxAlumniArrangement::Entries)> back) {
    platform::WorkQueue::global().asyncThenMain(std::move(sort), std::move(back));
}

}  // namespace

// The counter is held by shared_ptr so that a pending result can still read it after this object
// is gone.
WyxAlumniArrangement::WyxAlumniArrangement()
    : latest_(std::make_shared<unsigned long>(0)), runner_(&onTheSharedQueue) {}

WyxAlumniArrangement::Entries WyxAlumniArrangement::keyed(const Users& users, unsigned long mode) {
    Entries entries;
    entries.reserve(users.size());
    for (const auto& user : users) {
        // Null members are dropped, so the result can be shorter than the input.
        if (!user) continue;
        auto keys = WyxAlumniSortKey::keysOf(*user, mode);
        // Must come before the next line, which moves the key strings away.
        WyxAlumniSortKey::writeKeys(*user, mode, keys);
        entries.push_back({std::move(keys.first), std::move(keys.second), user});
    }
    return entries;
}

void WyxAlumniArrangement::sort(Entries& entries, unsigned long mode) {
    // Plain byte order, no locale: the empty key first, "BEIJING" before "BJ".
    if (mode == WyxAlumniSortKey::kRegion) {
        // Members of one first key are ordered by the second; the other modes compare the first
        // alone.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            const int first = a.first.compare(b.first);
            return first != 0 ? first < 0 : a.second < b.second;
        });
        return;
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.first < b.first; });
}

void WyxAlumniArrangement::arrange(const Users& users, unsigned long mode, Done done) {
    const unsigned long number = ++*latest_;
    auto entries = std::make_shared<Entries>(keyed(users, mode));
    runner_(
        [entries, mode] {
            Entries sorted = std::move(*entries);
            sort(sorted, mode);
            return sorted;
        },
        [latest = latest_, number, done = std::move(done)](Entries sorted) {
            // If request 1 returns after request 2 began, it finds 2 here and is dropped.
            if (*latest != number || !done) return;
            Users users;
            users.reserve(sorted.size());
            for (auto& entry : sorted) users.push_back(std::move(entry.user));
            done(std::move(users));
        });
}
