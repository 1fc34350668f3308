#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/community/pages/ZoneCircleTopicRowsViewController.h"

// A circle's topics in one order ("3" by praise, "4" by collections) over one time range ("1"
// the last 7 days, "2" 30 days, "3" 3 months, empty all), twenty to a page, loaded by pulling
// up; no pull-down, no cache, no quick post. Any failed page shows the network-error view,
// whose reload starts again from page 1. Going back lets the drawer below show the bottom
// tab bar again.
class ZoneFilterTopicViewController : public ZoneCircleTopicRowsViewController {
  public:
    static constexpr const char* kTitle = "筛选话题";

    // The page that pages are pushed on hides the tab bar while they are (or shows it again).
    static void setHidesBottomBar(platform::ViewController& page, bool hides);

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void loadDataAgain() override;
    void didBackButtonClicked() override;

    // Stores the four and asks for the first page at once.
    void setClassId(std::string classId, std::string categoryId, std::string sortType,
                    std::string filteTime);
    void filterTopic();
    void updateClassList();

    const std::string& classId() const { return classId_; }
    const std::string& categoryId() const { return categoryId_; }
    const std::string& sortType() const { return sortType_; }
    const std::string& filterTime() const { return filterTime_; }
    const std::shared_ptr<OrvHTTPRequest>& filterTopicRequest() const {
        return filterTopicRequest_;
    }

    bool respondsTo(PullingRefreshTableViewDelegate::Operation operation) const override;
    void pullingTableViewDidStartLoading(PullingRefreshTableView& table) override;
    using ZoneTopicRowsViewController::respondsTo;

  private:
    void topicsFailed();

    std::string classId_;
    std::string categoryId_;
    std::string sortType_;
    std::string filterTime_;
    std::shared_ptr<OrvHTTPRequest> filterTopicRequest_;
};
