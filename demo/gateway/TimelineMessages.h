#pragma once

#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace demo {

// Messages put on the message timeline while the demo runs ("messages N"), on top of those the
// demo data answers: unread announcements of the class c1001, numbered in the order they
// arrived.
class TimelineMessages {
  public:
    static constexpr int maxAtOnce = 100;

    // Adds count messages stamped at nowMillis; nothing when count is outside 1 to maxAtOnce.
    bool add(int count, long long nowMillis);
    // A timeline answer with the added messages ahead of its own, newest first.
    nlohmann::json onTopOf(nlohmann::json answer) const;
    std::size_t size() const;

    // "3" and nothing else: a count in range, without sign, blanks or trailing characters.
    static std::optional<int> countOf(const std::string& text);

  private:
    mutable std::mutex mutex_;
    // Oldest first.
    std::vector<nlohmann::json> added_;
    long long sequence_ = 0;
};

}  // namespace demo
