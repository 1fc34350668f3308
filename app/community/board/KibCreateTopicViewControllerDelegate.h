#pragma once

// The class list behind a class topic's posting page (and its own quick post).
class KibCreateTopicViewControllerDelegate {
  public:
    virtual ~KibCreateTopicViewControllerDelegate() = default;
    virtual bool respondsToCreateTopicSuccess() const { return false; }
    // A topic was posted: sent after the success message, before the posting page pops itself.
    virtual void createTopicViewControllerCreateTopicSuccess() {}
};
