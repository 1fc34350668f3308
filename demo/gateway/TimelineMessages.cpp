/*
 * Keeps a growing list of numbered announcements and puts them in front of a timeline answer's own
 * messages. add builds and stores them, onTopOf merges copies into the answer it is given, and
 * countOf turns text into a count that add will accept. sequence_ only grows, so numbers and ids
 * carry on from one add to the next.
 */
#include "demo/gateway/TimelineMessages.h"

#include <charconv>

namespace demo {

namespace {

constexpr const char* kClass = "c1001";
constexpr const char* kClassName = "新任干部培训班";
// Above the ids of the demo data's messages, so that added ones never meet them.
constexpr long long kFirstId = 8001;

// A class announcement ("x" kind "1"): the app files it under its class, and drops a message
// without a kind from its store.
nlohmann::json messageNumbered(long long number, long long nowMillis) {
    const std::string n = std::to_string(number);
    // Numbers start at 1, so number 1 gets id 8001 and number 5 gets 8005.
    const std::string id = std::to_string(kFirstId - 1 + number);
    const std::string text = "这是第" + n + "条新消息，请及时查看。";
    return {{"i", "m" + id},
            {"e", nowMillis},
            {"g", kClass},
            {"t", "新消息" + n},
            {"c", text},
            {"k", false},
            {"x",
             {{"msgType", "1"},
              {"trainId", kClass},
              {"trainName", kClassName},
              {"trainingType", "0"},
              {"topicId", id},
              {"topicContent", text},
              {"topicTime", nowMillis},
              {"userName", "培训中心"}}}};
}

}  // namespace

bool TimelineMessages::add(int count, long long nowMillis) {
    if (count < 1 || count > maxAtOnce) return false;
    std::lock_guard lock(mutex_);
    for (int i = 0; i < count; ++i) added_.push_back(messageNumbered(++sequence_, nowMillis));
    return true;
}

nlohmann::json TimelineMessages::onTopOf(nlohmann::json answer) const {
    std::lock_guard lock(mutex_);
    // An answer that is not an object goes back unchanged; an object whose "m" is missing or not
    // an array ends up with just the added messages.
    if (added_.empty() || !answer.is_object()) return answer;
    auto messages = nlohmann::json::array();
    for (auto it = added_.rbegin(); it != added_.rend(); ++it) messages.push_back(*it);
    auto own = answer.find("m");
    if (own != answer.end() && own->is_array()) {
        for (auto& message : *own) messages.push_back(std::move(message));
    }
    answer["m"] = std::move(messages);
    return answer;
}

std::size_t TimelineMessages::size() const {
    std::lock_guard lock(mutex_);
    return added_.size();
}

std::optional<int> TimelineMessages::countOf(const std::string& text) {
    int count = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts no leading blank or plus sign and reports overflow as an error. The stop
    // check then refuses "3x", and the range check refuses "-3" and "0".
    auto [stop, error] = std::from_chars(text.data(), end, count);
    if (error != std::errc() || stop != end) return std::nullopt;
    if (count < 1 || count > maxAtOnce) return std::nullopt;
    return count;
}

}  // namespace demo
