#pragma once

// The listener of the topic creation page: told when its post succeeded or its back button
// was pressed. A listener without this interface is told nothing, and the page closes itself.
class ZoneCreateTopicViewControllerDelegate {
  public:
    virtual ~ZoneCreateTopicViewControllerDelegate() = default;
    virtual void zoneCreateTopicViewControllerCreateTopicSuccess() = 0;
    virtual void zoneCreateTopicViewControllerBackBtnClicked() = 0;
};
