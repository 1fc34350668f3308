#include "app/framework/router/ZoneLinkTypeTable.h"

#include <array>
#include <utility>

#include "platform/foundation/TextReading.h"

namespace {

using Kind = ZoneLinkTypeRoute::Kind;

constexpr const char* kTopicDetail = "ZoneCommonTopicDetailViewController";
constexpr const char* kGreatDetail = "ZoneGreatDetailViewController";
constexpr const char* kGreatTopics = "ZoneGreatTopicViewController";

// Types 9 and 10 are kept by the server for links that open nothing.
const std::array<std::pair<long long, ZoneLinkTypeRoute>, 13> kRoutes{{
    {1, {Kind::Community}},
    {2, {Kind::Community, true}},
    {3, {Kind::CirclePage, false, kTopicDetail, "topic"}},
    {4, {Kind::CirclePage, false, kGreatDetail, "zoneTopic"}},
    {5, {Kind::CirclePage, false, kGreatTopics}},
    {6, {Kind::CirclePage, true, kGreatTopics}},
    {7, {Kind::Circle}},
    {8, {Kind::Circle}},
    {11, {Kind::OnlineClass}},
    {12, {Kind::OfflineClass}},
    {13, {Kind::MainShell}},
    {14, {Kind::ClosedCircle}},
    {15, {Kind::ClosedCircle, true}},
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
