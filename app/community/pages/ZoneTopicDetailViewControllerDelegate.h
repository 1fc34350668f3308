#pragma once

#include <memory>

#include "platform/ui/IndexPath.h"

class ZoneTopic;

// The list that opened a topic's detail page: told the topic as the page leaves it, and a
// deletion the person confirmed there (the list sends it to the server).
class ZoneTopicDetailViewControllerDelegate {
  public:
    virtual ~ZoneTopicDetailViewControllerDelegate() = default;
    virtual void ZoneTopicDetailViewControllerUpdateSocialView(
        const std::shared_ptr<ZoneTopic>& topic, platform::IndexPath path) = 0;
    virtual void ZoneTopicDetailViewControllerDeleteTopic(const std::shared_ptr<ZoneTopic>& topic,
                                                          platform::IndexPath path) = 0;
};
