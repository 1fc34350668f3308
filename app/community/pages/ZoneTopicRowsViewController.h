#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/community/cells/ZoneTopicCellDelegate.h"
#include "app/community/pages/ZoneTopicDetailViewControllerDelegate.h"
#include "app/community/pages/ZoneTopicTemplateViewController.h"
#include "app/framework/list/PullingRefreshTableViewDelegate.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableViewDataSource.h"

class PullingRefreshTableView;
class ZoneTopic;
class ZoneTopicSocialActions;
class ZoneListPaging;
class ZoneTopicList;

// What the circle topic list and the topic search share: a pull-to-load table of topic rows
// and what a row offers (praise, collect, the detail page, the author's card, attachments,
// deletion after a confirmation), with the detail page's reports.
class ZoneTopicRowsViewController : public ZoneTopicTemplateViewController,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate,
                                    public PullingRefreshTableViewDelegate,
                                    public ZoneTopicCellDelegate,
                                    public ZoneTopicDetailViewControllerDelegate,
                                    public platform::AlertViewDelegate {
  public:
    static constexpr const char* kDeleteQuestion = "是否删除该话题";
    static constexpr const char* kDetailPage = "ZoneCommonTopicDetailModifiedViewController";

    ZoneTopicRowsViewController();
    ~ZoneTopicRowsViewController() override;

    void viewWillDisappear(bool animated) override;
    void deleteTopic(const std::shared_ptr<ZoneTopic>& topic);

    const std::vector<std::shared_ptr<ZoneTopic>>& topics() const { return topics_; }
    const std::shared_ptr<PullingRefreshTableView>& topicTable() const { return topicTable_; }

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool decelerate) override;
    std::optional<double> pullingTableViewRefreshingFinishedDate() override;

    using PullingRefreshTableViewDelegate::respondsTo;
    bool respondsTo(ZoneTopicCellDelegate::Operation operation) const override;
    void topicCellPraiseTopicAtIndexPath(platform::IndexPath path) override;
    void topicCellCreateReviewAtIndexPath(platform::IndexPath path) override;
    void topicCellCollectTopicAtIndexPah(platform::IndexPath path) override;
    void topicCellClickedAttachmentAtIndex(long long index, platform::IndexPath path) override;
    void topicCellHeadIconClickedAtIndexPath(platform::IndexPath path) override;
    void topicCellDeleteButtonClickedAtIndexPath(platform::IndexPath path) override;
    // The received topic takes the row's place (a report for a row that is gone does nothing).
    void ZoneTopicDetailViewControllerUpdateSocialView(const std::shared_ptr<ZoneTopic>& topic,
                                                       platform::IndexPath path) override;
    void ZoneTopicDetailViewControllerDeleteTopic(const std::shared_ptr<ZoneTopic>& topic,
                                                  platform::IndexPath path) override;
    void alertView_clickedButtonAtIndex(platform::AlertView& alert, long index) override;

  protected:
    void makeTable(const platform::Rect& frame, long type);
    std::shared_ptr<ZoneTopic> topicAt(platform::IndexPath path) const;
    void pushDetail(platform::IndexPath path, bool withListener);
    void pushPage(const std::shared_ptr<platform::ViewController>& page);
    // An answer page of topics: replaces the rows while the table refreshes, else adds to them,
    // each but a featured one prepared for its row; the table learns whether the list ended.
    void takeTopics(ZoneListPaging& paging, const std::shared_ptr<ZoneTopicList>& list);
    // The circle a praise or collect names.
    virtual std::optional<std::string> circleOf(const ZoneTopic& topic) const = 0;

    std::vector<std::shared_ptr<ZoneTopic>> topics_;
    std::shared_ptr<PullingRefreshTableView> topicTable_;
    std::unique_ptr<ZoneTopicSocialActions> actions_;

  private:
    std::optional<platform::IndexPath> deletingRow_;
};
