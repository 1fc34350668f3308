#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/community/pages/ZoneListPaging.h"
#include "app/community/pages/ZoneTopicRowsViewController.h"
#include "platform/foundation/Observable.h"

class ZoneTopicList;

// The topics of the open circle and category (the circle context), twenty to a page, with
// pull-down refresh and pull-up loading. It is built while it is made: the circle's cached first
// page shows at once, the first request is under way and the category is watched, whose change
// empties the list under "正在加载..." and starts again from page 1. Leaving the screen writes
// the first page back to the cache and cancels every request; nothing reloads on return.
class ZoneCommonTopicViewController : public ZoneTopicRowsViewController {
  public:
    static constexpr const char* kSortType = "2";
    static constexpr const char* kLoadingText = "正在加载...";

    ~ZoneCommonTopicViewController() override;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void loadDataAgain() override;

    void getTopicList();
    void updateClassList();
    void createTopicViewControllerCreateTopicSuccess();

    const ZoneListPaging& paging() const { return paging_; }
    const std::shared_ptr<OrvHTTPRequest>& getTopicsRequest() const { return getTopicsRequest_; }

    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    bool respondsTo(PullingRefreshTableViewDelegate::Operation operation) const override;
    void pullingTableViewDidStartRefreshing(PullingRefreshTableView& table) override;
    void pullingTableViewDidStartLoading(PullingRefreshTableView& table) override;
    using ZoneTopicRowsViewController::respondsTo;
    // The row's category stays with the topic that replaces it.
    void ZoneTopicDetailViewControllerUpdateSocialView(const std::shared_ptr<ZoneTopic>& topic,
                                                       platform::IndexPath path) override;

  protected:
    std::optional<std::string> circleOf(const ZoneTopic& topic) const override;

  private:
    void readCache();
    void topicsArrived(const std::shared_ptr<ZoneTopicList>& list);
    void topicsFailed(const OrvRequestError& error);
    void categoryChanged();
    void writeFirstPageBack();

    ZoneListPaging paging_;
    std::shared_ptr<OrvHTTPRequest> getTopicsRequest_;
    std::optional<platform::Observable<std::optional<std::string>>::Token> categoryObservation_;
};
