#pragma once

#include <memory>

#include "platform/ui/IndexPath.h"

class ZoneTopic;

// The featured list that opened a featured topic's detail page: told the topic as it stands.
class ZoneGreatDetailViewControllerDelegate {
  public:
    virtual ~ZoneGreatDetailViewControllerDelegate() = default;
    virtual void ZoneGreatDetailViewControllerUpdateSocialView(
        const std::shared_ptr<ZoneTopic>& topic, platform::IndexPath path) = 0;
};
