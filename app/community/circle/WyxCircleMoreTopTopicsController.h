/*
 * Declares a screen that is data source, delegate and pull delegate of a single table. Requests
 * take their page from paging_, answers fill topList_ through topListArrived, and the rows are
 * drawn from topList_ alone. The table is made in viewDidLoad and tableView_ is null before that,
 * so a request belongs after it: both its callbacks use the table.
 */
#pragma once

#include <memory>
#include <vector>

#include "app/community/circle/WyxCirclePaging.h"
#include "app/framework/base/ZoneRootViewController.h"
#include "app/framework/list/PullingRefreshTableViewDelegate.h"
#include "platform/ui/TableViewDataSource.h"

class PullingRefreshTableView;
class WyxCircleTopList;
class WyxCircleTopModel;

// "置顶话题": every pinned topic of the circle (or forum) of the circle context, twenty to a
// page, refreshed as it opens. A featured one opens the featured detail page, any other the
// topic detail page; neither reports back.
class WyxCircleMoreTopTopicsController : public ZoneRootViewController,
                                         public platform::TableViewDataSource,
                                         public platform::TableViewDelegate,
                                         public PullingRefreshTableViewDelegate {
  public:
    static constexpr const char* kTitle = "置顶话题";
    static constexpr const char* kEmptyText = "没有更多置顶话题";
    static constexpr double kRowHeight = 44;
    static constexpr const char* kDetailPage = "ZoneCommonTopicDetailModifiedViewController";
    static constexpr const char* kGreatDetailPage = "ZoneGreatDetailModifiedViewController";

    ~WyxCircleMoreTopTopicsController() override;

    void viewDidLoad() override;
    void loadDataAgain() override;
    // Asks for whatever page paging_ stands at; starting over needs paging_.restart() first.
    void requestTopList();

    const std::vector<std::shared_ptr<WyxCircleTopModel>>& topList() const { return topList_; }
    const WyxCirclePaging& paging() const { return paging_; }
    const std::shared_ptr<PullingRefreshTableView>& tableView() const { return tableView_; }

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool decelerate) override;

    bool respondsTo(PullingRefreshTableViewDelegate::Operation operation) const override;
    void pullingTableViewDidStartRefreshing(PullingRefreshTableView& table) override;
    void pullingTableViewDidStartLoading(PullingRefreshTableView& table) override;
    std::optional<double> pullingTableViewRefreshingFinishedDate() override;

  private:
    // `askedPage` is the page named when the request was sent, which may differ from paging_ by
    // now; 1 makes the answer replace the list.
    void topListArrived(const std::shared_ptr<WyxCircleTopList>& list, long long askedPage);

    WyxCirclePaging paging_;
    std::shared_ptr<PullingRefreshTableView> tableView_;
    // In row order, row n showing entry n. An entry may be null, in which case a tap on its row
    // opens nothing.
    std::vector<std::shared_ptr<WyxCircleTopModel>> topList_;
    // The latest request, kept so that the destructor can cancel it; each new request overwrites
    // it.
    std::shared_ptr<OrvHTTPRequest> topListRequest_;
};
