#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/foundation/UserInfoValue.h"

namespace platform {

struct Notification {
    std::string name;
    // The sender, compared by identity only; null when the poster named none.
    const void* object = nullptr;
    UserInfo userInfo;

    const UserInfoValue* find(const std::string& key) const;
};

// Delivers each post synchronously, on the posting thread, to the observers of its name (or of
// every name) that watch any sender or exactly the posting one. Observers are called outside the
// centre's lock, so they may post, add and remove observers themselves. An observer removed
// during a post is not called by it after that.
class NotificationCenter {
  public:
    using Observer = std::function<void(const Notification&)>;
    struct Token {
        std::uint64_t id = 0;
        bool operator==(const Token&) const = default;
    };

    static NotificationCenter& defaultCenter();

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // `name` empty: every notification. `sender` null: any sender. `owner` identifies the
    // observer for removeObserver(owner); it may be null when only the token is kept.
    Token addObserver(const void* owner, const std::string& name, const void* sender,
                      Observer observer);
    template <class T>
    Token addObserver(const T* owner, const std::string& name, const void* sender,
                      Observer observer) {
        return addObserver(identity(owner), name, sender, std::move(observer));
    }
    // Held weakly: once the owner is released its observer is never called again and no longer
    // counts, as if it had been removed.
    template <class T>
    Token addObserver(const std::shared_ptr<T>& owner, const std::string& name, const void* sender,
                      Observer observer) {
        return addEntry(identity(owner.get()), std::weak_ptr<const void>(owner), name, sender,
                        std::move(observer));
    }

    void removeObserver(Token token);
    // Every observer of the owner; with a name (empty: any) and a sender (null: any) only those
    // registered for that name and sender.
    void removeObserver(const void* owner, const std::string& name = {},
                        const void* sender = nullptr);
    template <class T>
    void removeObserver(const T* owner, const std::string& name = {},
                        const void* sender = nullptr) {
        removeObserver(identity(owner), name, sender);
    }

    void post(const std::string& name, const void* object = nullptr, UserInfo userInfo = {});

    // Test hooks. Observers registered under exactly this name whose owner is alive.
    std::size_t observerCount(const std::string& name) const;
    // The latest posts, oldest first (the record keeps the last kRecordedPosts).
    std::vector<Notification> posts() const;
    std::vector<Notification> posts(const std::string& name) const;
    void clearPosts();
    // Drops every observer and the record.
    void reset();

    static constexpr std::size_t kRecordedPosts = 1000;

    // One address per object even through a base class: the most derived object's.
    template <class T>
    static const void* identity(const T* object) {
        if constexpr (std::is_polymorphic_v<T>) {
            return object ? dynamic_cast<const void*>(object) : nullptr;
        } else {
            return object;
        }
    }

  private:
    struct State;
    // `liveness` set: the owner is held weakly.
    Token addEntry(const void* owner, std::optional<std::weak_ptr<const void>> liveness,
                   const std::string& name, const void* sender, Observer observer);
    std::unique_ptr<State> state_;
};

}  // namespace platform
