#pragma once

#include "platform/ui/IndexPath.h"

// The list behind a class topic's detail page. Optional: a page that does not answer it is
// never told.
class KibTopicDetailViewControllerDelegate {
  public:
    virtual ~KibTopicDetailViewControllerDelegate() = default;
    virtual bool respondsToShouldReload() const { return false; }
    // The topic's counts or praise may have changed: the row at the path is drawn again.
    virtual void topicDetailViewControllerShouldReloadIndexPath(platform::IndexPath path) {}
};
