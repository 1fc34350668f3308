#pragma once

#include <memory>

#include "platform/ui/IndexPath.h"

class ZoneTopic;

// The page that opened a featured topic's comments: told the topic after every review load,
// since its review count may have changed.
class ZoneGreatCommentViewControllerDelegate {
  public:
    virtual ~ZoneGreatCommentViewControllerDelegate() = default;
    virtual void ZoneGreatCommentViewControllerUpdateSocialView(
        const std::shared_ptr<ZoneTopic>& topic, platform::IndexPath path) = 0;
};
