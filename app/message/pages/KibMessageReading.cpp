/*
 * Turns messages and subscriptions into plain JSON for other pages and reports reading to the
 * server. Both wireFormOf overloads leave out null fields through putIfSet, so a reader can tell
 * an absent value from an empty one. readSubscription ties the two stores of read state together:
 * it acknowledges the unread messages to the server, then updates the local database.
 */
#include "app/message/pages/KibMessageReading.h"

#include "app/gateway/KibHTTPEngine.h"
#include "app/message/KibMessageDatabase.h"
#include "app/message/model/KibMessageCustom.h"
#include "app/message/model/WyxSubscription.h"
#include "platform/foundation/Json.h"

namespace {

// The extension's kind and ids; its dictionary holds the display fields.
const char* const kExtendKeys[] = {"msgType", "trainId",   "trainingType", "isGreat",  "topicId",
                                   "userId",  "articleId", "subscribeId",  "trainName"};

// An unknown key gives null. The last four keys, from trainIcon on, are missing from kExtendKeys,
// so they enter the wire form only if the extension's dictionary already holds them.
nlohmann::json fieldOf(const KibMessageExtend& extend, const std::string& key) {
    if (key == "msgType") return extend.msgType();
    if (key == "trainId") return extend.trainId();
    if (key == "trainingType") return extend.trainingType();
    if (key == "isGreat") return extend.isGreat();
    if (key == "topicId") return extend.topicId();
    if (key == "userId") return extend.userId();
    if (key == "articleId") return extend.articleId();
    if (key == "subscribeId") return extend.subscribeId();
    if (key == "trainName") return extend.trainName();
    if (key == "trainIcon") return extend.trainIcon();
    if (key == "userName") return extend.userName();
    if (key == "pickNotice") return extend.pickNotice();
    if (key == "userRoleCode") return extend.userRoleCode();
    return nullptr;
}

void putIfSet(nlohmann::json& object, const char* key, const nlohmann::json& value) {
    if (!value.is_null()) object[key] = value;
}

}  // namespace

void KibMessageReading::acknowledge(const std::optional<Messages>& messages) {
    if (!messages) return;
    for (const auto& message : *messages) {
        if (!message) continue;
        KibHTTPEngine::sharedEngine()->updateMessageReadedWithMessageId(messageIdOf(*message),
                                                                        nullptr, nullptr);
    }
}

void KibMessageReading::readSubscription(const std::string& subscribeId, bool removed) {
    auto db = KibMessageDatabase::sharedDatabase();
    // The unread messages have to be fetched before the update below marks them, or there would be
    // none left to acknowledge.
    acknowledge(db->subscribe_getUnreadSubscriptionMsgsWithSubscribeId(subscribeId));
    if (removed) {
        db->subscribe_markSubscriptionMsgsRemovedWithSubscribeId(subscribeId);
    } else {
        db->subscribe_updateSubscriptionMsgsReadedWithSubscribeId(subscribeId);
    }
}

// A value that has no text form becomes "", so callers cannot tell it from an empty string.
std::string KibMessageReading::textOf(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

std::string KibMessageReading::messageIdOf(const KibMessageCustom& message) {
    return textOf(message.messageId());
}

nlohmann::json KibMessageReading::extendField(const KibMessageCustom& message, const char* key) {
    const auto extend = message.extend();
    return extend ? fieldOf(*extend, key) : nlohmann::json();
}

nlohmann::json KibMessageReading::wireFormOf(const KibMessageCustom& message) {
    nlohmann::json wire = nlohmann::json::object();
    putIfSet(wire, "i", message.messageId());
    putIfSet(wire, "e", message.time());
    putIfSet(wire, "g", message.groupId());
    putIfSet(wire, "t", message.title());
    putIfSet(wire, "c", message.content());
    // Tests whether a read state is present, not its value: a stored false is written as false,
    // and only an unset state leaves the key out.
    if (message.isReaded()) wire["k"] = *message.isReaded();
    if (const auto extend = message.extend()) {
        // The dictionary goes in first and the extension's own fields are laid over it. A set
        // field replaces the dictionary's value under the same key, while a null one leaves that
        // value standing.
        nlohmann::json x = extend->dictionary();
        if (!x.is_object()) x = nlohmann::json::object();
        for (const char* key : kExtendKeys) putIfSet(x, key, fieldOf(*extend, key));
        wire["x"] = std::move(x);
    }
    return wire;
}

nlohmann::json KibMessageReading::wireFormOf(const WyxSubscription& subscription) {
    nlohmann::json wire = nlohmann::json::object();
    putIfSet(wire, "subscribeId", subscription.subscribeId());
    putIfSet(wire, "subscribeName", subscription.subscribeName());
    putIfSet(wire, "subscribeIcon", subscription.subscribeIcon());
    putIfSet(wire, "subscribeDescription", subscription.subscribeDescription());
    putIfSet(wire, "userCreated", subscription.userCreated());
    putIfSet(wire, "orgName", subscription.orgName());
    // These two are written unconditionally, unlike the fields above.
    wire["status"] = subscription.status();
    wire["unreadNum"] = subscription.unreadNum();
    return wire;
}
