#pragma once

// The opener of the class topic posting page: told once a topic was posted, before the page
// closes. An opener without this interface is told nothing.
class KibCreateTopicViewControllerDelegate {
  public:
    virtual ~KibCreateTopicViewControllerDelegate() = default;
    virtual void createTopicViewControllerCreateTopicSuccess() = 0;
};
