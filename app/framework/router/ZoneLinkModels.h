#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

class KibHomePageLink;
class ZoneCategory;
class ZoneCircle;
class ZoneLink;
class ZoneOperation;

// The models a link names, made as the router hands them on: a circle from the link's class
// (trainId, trainName), a category from its category fields, a topic by its id.
class ZoneLinkModels {
  public:
    static std::shared_ptr<ZoneCircle> circleOf(const KibHomePageLink& link);
    static std::shared_ptr<ZoneCategory> categoryOf(const KibHomePageLink& link);
    // {"topicId": …}: what the topic pages build their ZoneTopic from.
    static nlohmann::json topicArgument(const KibHomePageLink& link);
    // The community's own link type carrying the same fields.
    static std::shared_ptr<ZoneLink> zoneLinkOf(const KibHomePageLink& link);
    static std::shared_ptr<ZoneOperation> operationWithLink(std::shared_ptr<ZoneLink> link);
    // A plain operation whose link is the address as it stands, as the app's own pages hand a
    // tapped address to the router or the web page.
    static std::shared_ptr<ZoneOperation> operationWithLinkUrl(const std::string& address);
};
