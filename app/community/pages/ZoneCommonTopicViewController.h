#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/community/cells/ZoneTopicCellDelegate.h"
#include "app/community/pages/ZoneListPaging.h"
#include "app/community/pages/ZoneTopicDetailViewControllerDelegate.h"
#include "app/community/pages/ZoneTopicTemplateViewController.h"
#include "app/framework/list/PullingRefreshTableViewDelegate.h"
#include "platform/foundation/Observable.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableViewDataSource.h"

class PullingRefreshTableView;
class ZoneTopic;
class ZoneTopicList;
class ZoneTopicSocialActions;

// The topics of the open circle and category (the circle context), twenty to a page, with
// pull-down refresh and pull-up loading. It is built while it is made: the circle's cached first
// page shows at once, the first request is under way and the category is watched, whose change
// empties the list under "正在加载..." and starts again from page 1. Leaving the screen writes
// the first page back to the cache and cancels every request; nothing reloads on return.
class ZoneCommonTopicViewController : public ZoneTopicTemplateViewController,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate,
                                      public PullingRefreshTableViewDelegate,
                                      public ZoneTopicCellDelegate,
                                      public ZoneTopicDetailViewControllerDelegate,
                                      public platform::AlertViewDelegate {
  public:
    static constexpr const char* kSortType = "2";
    static constexpr const char* kLoadingText = "正在加载...";
    static constexpr const char* kDeleteQuestion = "是否删除该话题";
    static constexpr const char* kDetailPage = "ZoneCommonTopicDetailModifiedViewController";

    ZoneCommonTopicViewController();
    ~ZoneCommonTopicViewController() override;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void loadDataAgain() override;

    void getTopicList();
    void updateClassList();
    void createTopicViewControllerCreateTopicSuccess();
    void deleteTopic(const std::shared_ptr<ZoneTopic>& topic);

    const std::vector<std::shared_ptr<ZoneTopic>>& topics() const { return topics_; }
    const std::shared_ptr<PullingRefreshTableView>& topicTable() const { return topicTable_; }
    const ZoneListPaging& paging() const { return paging_; }
    const std::shared_ptr<OrvHTTPRequest>& getTopicsRequest() const { return getTopicsRequest_; }

    // The table.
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

    // The rows.
    bool respondsTo(ZoneTopicCellDelegate::Operation operation) const override;
    void topicCellPraiseTopicAtIndexPath(platform::IndexPath path) override;
    void topicCellCreateReviewAtIndexPath(platform::IndexPath path) override;
    void topicCellCollectTopicAtIndexPah(platform::IndexPath path) override;
    void topicCellClickedAttachmentAtIndex(long long index, platform::IndexPath path) override;
    void topicCellHeadIconClickedAtIndexPath(platform::IndexPath path) override;
    void topicCellDeleteButtonClickedAtIndexPath(platform::IndexPath path) override;

    // The detail page.
    void ZoneTopicDetailViewControllerUpdateSocialView(const std::shared_ptr<ZoneTopic>& topic,
                                                       platform::IndexPath path) override;
    void ZoneTopicDetailViewControllerDeleteTopic(const std::shared_ptr<ZoneTopic>& topic,
                                                  platform::IndexPath path) override;
    void alertView_clickedButtonAtIndex(platform::AlertView& alert, long index) override;

  private:
    void initTable();
    void readCache();
    void topicsArrived(const std::shared_ptr<ZoneTopicList>& list);
    void topicsFailed(const OrvRequestError& error);
    void categoryChanged();
    void writeFirstPageBack();
    std::shared_ptr<ZoneTopic> topicAt(platform::IndexPath path) const;
    void pushDetail(platform::IndexPath path, bool withListener);

    std::vector<std::shared_ptr<ZoneTopic>> topics_;
    ZoneListPaging paging_;
    std::shared_ptr<PullingRefreshTableView> topicTable_;
    std::shared_ptr<OrvHTTPRequest> getTopicsRequest_;
    std::unique_ptr<ZoneTopicSocialActions> actions_;
    std::optional<platform::Observable<std::optional<std::string>>::Token> categoryObservation_;
    std::optional<platform::IndexPath> deletingRow_;
};
