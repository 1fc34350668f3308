#include "app/message/pages/WyxCircleSubscribeAccount.h"

#include <nlohmann/json.hpp>

#include "app/message/model/WyxSubscription.h"
#include "platform/foundation/Json.h"

std::shared_ptr<WyxSubscription> WyxCircleSubscribeAccount::newAccount(
    const platform::Notification& notification, const std::string& shownId) {
    const auto* dictionary = static_cast<const nlohmann::json*>(notification.object);
    if (!dictionary || !dictionary->is_object()) return nullptr;
    const auto id = platform::Json::text(dictionary->value("subId", nlohmann::json())).value_or("");
    if (id.empty() || id == shownId) return nullptr;
    auto account = std::make_shared<WyxSubscription>();
    account->setSubscribeId(id);
    account->setSubscribeName(
        platform::Json::text(dictionary->value("subName", nlohmann::json())).value_or(""));
    return account;
}
