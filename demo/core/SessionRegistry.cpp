/*
 * Maps random keys to a user and an issue time, and remembers the latest key per user. Expiry is
 * judged at lookup against the clock passed in; expired entries stay in keys_ until issue, take or
 * expireAll removes them. latest_ may therefore name a key that is gone or expired, which is why
 * currentKey checks it through userOf.
 */
#include "demo/core/SessionRegistry.h"

#include <algorithm>
#include <vector>

#include "platform/crypto/Crypto.h"

namespace demo {

SessionRegistry::SessionRegistry(std::function<double()> now, double lifetime)
    : now_(std::move(now)), lifetime_(lifetime) {}

bool SessionRegistry::alive(const Entry& entry, double now) const {
    // A key exactly lifetime_ old is still alive.
    return now - entry.issuedAt <= lifetime_;
}

// Call with mutex_ held. Clears the expired keys of every user, then thins out this user's live
// ones.
void SessionRegistry::dropOldKeys(const std::string& userId, double now) {
    std::vector<std::pair<double, std::string>> mine;
    for (auto it = keys_.begin(); it != keys_.end();) {
        if (!alive(it->second, now)) {
            it = keys_.erase(it);
            continue;
        }
        if (it->second.userId == userId) mine.emplace_back(it->second.issuedAt, it->first);
        ++it;
    }
    if (mine.size() < keysPerUser) return;
    std::sort(mine.begin(), mine.end());
    // Leaves room for the key about to be added: with 8 live keys, i = 0 passes (0 + 7 < 8) and i
    // = 1 does not, so the oldest goes and 7 stay.
    for (std::size_t i = 0; i + keysPerUser - 1 < mine.size(); ++i) keys_.erase(mine[i].second);
}

std::string SessionRegistry::issue(const std::string& userId) {
    std::string key = platform::crypto::hexLower(platform::crypto::randomBytes(16));
    double now = now_();
    std::lock_guard lock(mutex_);
    dropOldKeys(userId, now);
    keys_[key] = Entry{userId, now};
    latest_[userId] = key;
    return key;
}

std::optional<std::string> SessionRegistry::userOf(const std::string& key) const {
    double now = now_();
    std::lock_guard lock(mutex_);
    auto it = keys_.find(key);
    if (it == keys_.end() || !alive(it->second, now)) return std::nullopt;
    return it->second.userId;
}

std::optional<std::string> SessionRegistry::currentKey(const std::string& userId) const {
    std::optional<std::string> key;
    {
        std::lock_guard lock(mutex_);
        auto it = latest_.find(userId);
        if (it == latest_.end()) return std::nullopt;
        key = it->second;
    }
    // The lock is released first because userOf takes the same mutex, which is not recursive.
    return userOf(*key) ? key : std::nullopt;
}

std::size_t SessionRegistry::liveKeys(const std::string& userId) const {
    const double now = now_();
    std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const auto& [key, entry] : keys_) {
        if (entry.userId == userId && alive(entry, now)) ++count;
    }
    return count;
}

std::optional<std::string> SessionRegistry::take(const std::string& key) {
    double now = now_();
    std::lock_guard lock(mutex_);
    auto it = keys_.find(key);
    if (it == keys_.end()) return std::nullopt;
    Entry entry = it->second;
    // Erased before the age check, so an expired key is used up too.
    keys_.erase(it);
    if (auto latest = latest_.find(entry.userId); latest != latest_.end() && latest->second == key)
        latest_.erase(latest);
    if (!alive(entry, now)) return std::nullopt;
    return entry.userId;
}

void SessionRegistry::expireAll() {
    std::lock_guard lock(mutex_);
    keys_.clear();
    latest_.clear();
}

}  // namespace demo
