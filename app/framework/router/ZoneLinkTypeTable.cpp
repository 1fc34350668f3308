#include "app/framework/router/ZoneLinkTypeTable.h"

#include <array>
#include <utility>

#include "platform/foundation/TextReading.h"

namespace {

using LinkTypeTableKind = ZoneLinkTypeRoute::Kind;

constexpr const char* kTopicDetail = "ZoneCommonTopicDetailViewController";
constexpr const char* kGreatDetail = "ZoneGreatDetailViewController";
constexpr const char* kGreatTopics = "ZoneGreatTopicViewController";

// Types 9 and 10 are kept by the server for links that open nothing.
const std::array<std::pair<long long, ZoneLinkTypeRoute>, 13> kRoutes{{
    {1, {LinkTypeTableKind::Community}},
    {2, {LinkTypeTableKind::Community, true}},
    {3, {LinkTypeTableKind::CirclePage, false, kTopicDetail, "topic"}},
    {4, {LinkTypeTableKind::CirclePage, false, kGreatDetail, "zoneTopic"}},
    {5, {LinkTypeTableKind::CirclePage, false, kGreatTopics}},
    {6, {LinkTypeTableKind::CirclePage, true, kGreatTopics}},
    {7, {LinkTypeTableKind::Circle}},
    {8, {LinkTypeTableKind::Circle}},
    {11, {LinkTypeTableKind::OnlineClass}},
    {12, {LinkTypeTableKind::OfflineClass}},
    {13, {LinkTypeTableKind::MainShell}},
    {14, {LinkTypeTableKind::ClosedCircle}},
    {15, {LinkTypeTableKind::ClosedCircle, true}},
}};

}  // namespace

long long ZoneLinkTypeTable::typeOf(const nlohmann::json& type) {
    return type.is_string() ? platform::TextReading::integerValue(type.get<std::string>()) : 0;
}

std::optional<ZoneLinkTypeRoute> ZoneLinkTypeTable::routeOf(long long type) {
    for (const auto& [number, route] : kRoutes) {
        if (number == type) return route;
    }
    return std::nullopt;
}
