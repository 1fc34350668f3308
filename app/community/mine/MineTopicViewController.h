#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/community/pages/ZoneListPaging.h"
#include "app/community/pages/ZoneTopicRowsViewController.h"

#include "app/gateway/OrvHTTPRequest.h"
class OrvRequestError;
class ZoneTopicList;

// The signed-in user's own topics, in one of three lists: commented on, collected or
// published. Nothing is asked before the list's type arrives. Praise, collect, their
// withdrawals and deletion act on the topic they started on, found again by its id, so a
// refresh answered in between changes no other row; a second tap while one runs does nothing.
// A report from an opened detail page is taken by the topic's id, not by the row it opened.
class MineTopicViewController : public ZoneTopicRowsViewController {
  public:
    static constexpr const char* kClassName = "MineTopicViewController";
    static constexpr const char* kGreatDetailPage = "ZoneGreatDetailModifiedViewController";
    static constexpr long long kCommented = 0;
    static constexpr long long kCollected = 1;
    static constexpr long long kPublished = 2;

    // The localized key of a list type's empty text.
    static const char* emptyKeyOf(long long type);

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void loadDataAgain() override { updateClassList(); }

    void setMineTopicType(long long type);
    long long mineTopicType() const { return mineTopicType_; }
    void getTopicList();
    void updateClassList();
    const ZoneListPaging& paging() const { return paging_; }

    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    using ZoneTopicRowsViewController::respondsTo;
    bool respondsTo(PullingRefreshTableViewDelegate::Operation operation) const override;
    void pullingTableViewDidStartRefreshing(PullingRefreshTableView& table) override;
    void pullingTableViewDidStartLoading(PullingRefreshTableView& table) override;
    void ZoneTopicDetailViewControllerUpdateSocialView(const std::shared_ptr<ZoneTopic>& topic,
                                                       platform::IndexPath path) override;

  protected:
    std::optional<std::string> circleOf(const ZoneTopic& topic) const override;

  private:
    void topicsArrived(const std::shared_ptr<ZoneTopicList>& list);
    void topicsFailed(const OrvRequestError& error);

    long long mineTopicType_ = kPublished;
    ZoneListPaging paging_;
    std::shared_ptr<OrvHTTPRequest> mineTopicRequest_;
};
