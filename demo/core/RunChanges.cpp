/*
 * Keeps three maps behind one mutex, each written by a setter that replaces any earlier value for
 * its key and read by a getter that gives nothing for an unknown key. Reading removes nothing, so
 * a code can be looked up repeatedly.
 */
#include "demo/core/RunChanges.h"

namespace demo {

namespace {

// Returns a copy, so the caller's value stays good after the lock is released. Call it with mutex_
// held.
template <class Value>
std::optional<Value> find(const std::map<std::string, Value>& values, const std::string& key) {
    const auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

}  // namespace

void RunChanges::setPassword(const std::string& userId, std::string password) {
    std::lock_guard lock(mutex_);
    passwords_[userId] = std::move(password);
}

std::optional<std::string> RunChanges::password(const std::string& userId) const {
    std::lock_guard lock(mutex_);
    return find(passwords_, userId);
}

void RunChanges::rememberCode(const std::string& identifier, SentCode sent) {
    std::lock_guard lock(mutex_);
    codes_[identifier] = std::move(sent);
}

std::optional<RunChanges::SentCode> RunChanges::codeFor(const std::string& identifier) const {
    std::lock_guard lock(mutex_);
    return find(codes_, identifier);
}

void RunChanges::setAvatar(const std::string& userId, std::string path) {
    std::lock_guard lock(mutex_);
    avatars_[userId] = std::move(path);
}

std::optional<std::string> RunChanges::avatar(const std::string& userId) const {
    std::lock_guard lock(mutex_);
    return find(avatars_, userId);
}

}  // namespace demo
