#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

// A value whose changes can be watched (key-value observation). Every set() tells each observer
// the new and the old value, even when they are equal, as the platform does. Main thread only.
template <class T>
class Observable {
  public:
    // oldValue is empty only for the initial call.
    using Observer = std::function<void(const T& newValue, const std::optional<T>& oldValue)>;
    struct Token {
        std::uint64_t id = 0;
        bool operator==(const Token&) const = default;
    };

    Observable() = default;
    explicit Observable(T initial) : value_(std::move(initial)) {}
    // The observers belong to this one value: it is neither copied nor moved.
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    const T& get() const { return value_; }

    void set(T value) {
        std::optional<T> oldValue(std::exchange(value_, std::move(value)));
        const T newValue = value_;
        prune();
        // Only locals from here on: an observer may release the object that holds this value.
        const auto snapshot = entries_;
        for (const auto& entry : snapshot) call(*entry, newValue, oldValue);
    }

    // With `initial`, the observer is called at once with the current value and no old one.
    Token observe(Observer observer, bool initial = false) {
        return add(std::nullopt, std::move(observer), initial);
    }
    // The owner is held weakly: once it is released its observer is never called again.
    template <class Owner>
    Token observe(const std::shared_ptr<Owner>& owner, Observer observer, bool initial = false) {
        return add(std::weak_ptr<const void>(owner), std::move(observer), initial);
    }

    void removeObserver(Token token) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const auto& entry) { return entry->id == token.id; });
        if (it == entries_.end()) return;
        (*it)->active = false;
        entries_.erase(it);
    }

    // Test hook: observers still registered whose owner is alive.
    std::size_t observerCount() const {
        return std::count_if(entries_.begin(), entries_.end(),
                             [](const auto& entry) { return !entry->ownerGone(); });
    }

  private:
    struct Entry {
        std::uint64_t id = 0;
        std::optional<std::weak_ptr<const void>> owner;
        Observer observer;
        bool active = true;

        bool ownerGone() const { return owner && owner->expired(); }
    };

    Token add(std::optional<std::weak_ptr<const void>> owner, Observer observer, bool initial) {
        if (!observer) return {};
        auto entry = std::make_shared<Entry>();
        entry->id = nextId_++;
        entry->owner = std::move(owner);
        entry->observer = std::move(observer);
        entries_.push_back(entry);
        if (initial) {
            const T current = value_;
            call(*entry, current, std::nullopt);
        }
        return Token{entry->id};
    }

    static void call(const Entry& entry, const T& newValue, const std::optional<T>& oldValue) {
        if (!entry.active) return;
        std::shared_ptr<const void> owner;
        if (entry.owner) {
            owner = entry.owner->lock();
            if (!owner) return;
        }
        entry.observer(newValue, oldValue);
    }

    void prune() {
        std::erase_if(entries_, [](const auto& entry) { return entry->ownerGone(); });
    }

    T value_{};
    std::vector<std::shared_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
};

}  // namespace platform
