#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace demo {

// The session keys the gateway has issued, each with its user and the time it was issued. A new
// key does not end the user's earlier ones (calls already signed with them are still on their
// way); each key ends when its lifetime is over, and a user keeps a few keys at most.
class SessionRegistry {
  public:
    SessionRegistry(std::function<double()> now, double lifetime);

    std::string issue(const std::string& userId);
    // The key's user while the key is alive.
    std::optional<std::string> userOf(const std::string& key) const;
    // The key issued last to the user, while it is alive.
    std::optional<std::string> currentKey(const std::string& userId) const;
    // How many of the user's keys are alive.
    std::size_t liveKeys(const std::string& userId) const;
    // The key's user while the key is alive, once: the key ends with it (a one-use ticket).
    std::optional<std::string> take(const std::string& key);
    void expireAll();

    static constexpr std::size_t keysPerUser = 8;

  private:
    struct Entry {
        std::string userId;
        double issuedAt = 0;
    };
    bool alive(const Entry& entry, double now) const;
    void dropOldKeys(const std::string& userId, double now);

    std::function<double()> now_;
    double lifetime_;
    mutable std::mutex mutex_;
    std::map<std::string, Entry> keys_;
    std::map<std::string, std::string> latest_;
};

}  // namespace demo
