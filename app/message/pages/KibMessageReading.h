#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

class KibMessageCustom;
class WyxSubscription;

// What the message pages share when the user reads: the server's acknowledgement of each
// stored message (sent without callbacks; its outcome changes nothing here), and the forms in
// which a message or an account travels to a page opened by name.
class KibMessageReading {
  public:
    using Messages = std::vector<std::shared_ptr<KibMessageCustom>>;

    // One "upns.timeline.ackbydevicetype" per message, in order; nothing for none.
    static void acknowledge(const std::optional<Messages>& messages);
    // Acknowledges the account's unread stored articles, then marks all its articles read
    // (and removed from the message centre when `removed`), which notifies.
    static void readSubscription(const std::string& subscribeId, bool removed = false);

    static std::string textOf(const nlohmann::json& value);
    static std::string messageIdOf(const KibMessageCustom& message);
    // The extension's field, null when the message has no extension.
    static nlohmann::json extendField(const KibMessageCustom& message, const char* key);

    // The timeline's wire form of a message, as its model reads it back.
    static nlohmann::json wireFormOf(const KibMessageCustom& message);
    // The account's fields as the subscription record reads them.
    static nlohmann::json wireFormOf(const WyxSubscription& subscription);
};
