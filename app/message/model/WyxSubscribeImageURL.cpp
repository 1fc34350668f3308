/*
 * Builds image addresses by joining a configured base, an escaped id and a size suffix.
 */
#include "app/message/model/WyxSubscribeImageURL.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/PercentEscapeSet.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/URLEscaping.h"

std::string WyxSubscribeImageURL::imageUrl(const nlohmann::json& resourceId,
                                           std::string_view suffix) {
    const std::string id = platform::Json::text(resourceId).value_or("");
    // No slash is put between base and id, so the setting must end in one.
    return platform::Settings::shared().string(kSettingKey) +
           platform::URLEscaping::escape(id, platform::PercentEscapeSet::queryValue()) +
           std::string(suffix);
}

std::string WyxSubscribeImageURL::articleIconUrl(const nlohmann::json& articleIcon) {
    const std::string icon = platform::Json::text(articleIcon).value_or("");
    // Searching from position 0 tests only the beginning. An icon "abc" goes on to imageUrl and
    // ends in "abc/resolution/548x260".
    if (icon.rfind("http", 0) == 0) return icon;
    return imageUrl(articleIcon, kArticleCoverSuffix);
}
