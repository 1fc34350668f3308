#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/community/WyxCircleHomeDrawerController.h"
#include "app/community/cells/ZoneTopicCellDelegate.h"
#include "app/community/pages/ZoneGreatDetailViewControllerDelegate.h"
#include "app/community/pages/ZoneListPaging.h"
#include "app/community/pages/ZoneTopicDetailViewControllerDelegate.h"
#include "app/framework/base/ZoneRootViewController.h"
#include "app/framework/list/PullingRefreshTableViewDelegate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableViewDataSource.h"

class PullingRefreshTableView;
class WyxCircleADCell;
class WyxCircleDetail;
class WyxCircleTableHeaderView;
class WyxRevTableEmptyView;
class ZoneSearchTopicViewController;
class ZoneTopic;
class ZoneTopicList;
class ZoneTopicSocialActions;

// The circle home, the centre of the circle screen's drawer: one grouped table of five
// sections under the circle's header: the advertisement carousel, the promoted icons, the
// recommended subjects, at most four pinned topics and the topics of the circle (or forum) of
// its circle screen, ten to a page. The circle detail and the first topic page are asked for at
// once, as the page is made, and the table is drawn once both have come (a load-more waits for
// the topics only). Each detail tells the featured articles which subscription is the circle's
// ("CircleSubscribeIdUpdate", whose object is the address of the JSON object {"subId",
// "subName"}, valid while the post is delivered). A topic posted to this screen's forum starts
// it again from page 1. Praise, collect and deletion act on the topic they started on, by id.
class WyxCircleHomeViewController : public ZoneRootViewController,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate,
                                    public PullingRefreshTableViewDelegate,
                                    public ZoneTopicCellDelegate,
                                    public ZoneTopicDetailViewControllerDelegate,
                                    public ZoneGreatDetailViewControllerDelegate,
                                    public WyxCircleSearchHost,
                                    public platform::AlertViewDelegate {
  public:
    enum Section : long {
        kAdSection = 0,
        kIconSection,
        kSubjectSection,
        kTopSection,
        kTopicSection
    };

    static constexpr long kSections = 5;
    static constexpr long long kPageSize = 10;
    static constexpr long kShownTopTopics = 4;
    static constexpr double kAdHeight = 180;
    static constexpr double kSubjectHeight = 70;
    static constexpr double kTopHeight = 40;
    static constexpr double kHeaderHeight = 40;
    static constexpr double kGap = 9;
    static constexpr double kNoHeight = 0.1;
    static constexpr double kBottomInset = 48;
    static constexpr const char* kSortType = "2";
    static constexpr const char* kSubjectsTitle = "推荐专题";
    static constexpr const char* kTopTitle = "置顶话题";
    static constexpr const char* kTopicsTitle = "论坛";
    static constexpr const char* kEmptyTitle = "暂时还没有数据";
    static constexpr double kEmptyImageOffset = -35;
    static constexpr const char* kDeleteQuestion = "是否删除该话题";
    static constexpr const char* kSignInLog = "sign in btn clicked";
    static constexpr const char* kSubscribeNotification = "CircleSubscribeIdUpdate";
    static constexpr const char* kCreatedNotification =
        "createTopicViewControllerCreateTopicSuccess";
    static constexpr const char* kDetailPage = "ZoneCommonTopicDetailModifiedViewController";
    static constexpr const char* kGreatDetailPage = "ZoneGreatDetailModifiedViewController";

    WyxCircleHomeViewController();
    ~WyxCircleHomeViewController() override;

    void viewDidLoad() override;
    void loadDataAgain() override;
    void searchTopic(bool searching) override;
    // Hides the bottom bar of the page, then pushes it.
    void pushViewController(const std::shared_ptr<platform::ViewController>& page, bool animated);
    void requestCircleDetail();
    void requestTopics();
    void deleteTopic(const std::shared_ptr<ZoneTopic>& topic);

    const std::shared_ptr<PullingRefreshTableView>& tableView() const { return tableView_; }
    std::shared_ptr<WyxCircleTableHeaderView> tableHeaderView() const {
        return tableHeaderView_.lock();
    }
    const std::shared_ptr<WyxCircleDetail>& circleDetail() const { return circleDetail_; }
    const std::vector<std::shared_ptr<ZoneTopic>>& topics() const { return topics_; }
    const ZoneListPaging& paging() const { return paging_; }
    std::shared_ptr<WyxCircleADCell> adCell() const { return adCell_.lock(); }
    const std::shared_ptr<ZoneSearchTopicViewController>& searchTopicVC() const {
        return searchTopicVC_;
    }
    bool detailReqSuccess() const { return detailReqSuccess_; }
    bool topicsReqSuccess() const { return topicsReqSuccess_; }

    // The table.
    long numberOfSectionsInTableView(platform::TableView& table) override;
    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    std::optional<double> tableView_heightForHeaderInSection(platform::TableView& table,
                                                             long section) override;
    std::optional<double> tableView_heightForFooterInSection(platform::TableView& table,
                                                             long section) override;
    std::shared_ptr<platform::View> tableView_viewForHeaderInSection(platform::TableView& table,
                                                                     long section) override;
    std::shared_ptr<platform::View> tableView_viewForFooterInSection(platform::TableView& table,
                                                                     long section) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool decelerate) override;
    void scrollViewDidEndDecelerating(platform::ScrollView& scrollView) override;

    bool respondsTo(PullingRefreshTableViewDelegate::Operation operation) const override;
    void pullingTableViewDidStartRefreshing(PullingRefreshTableView& table) override;
    void pullingTableViewDidStartLoading(PullingRefreshTableView& table) override;
    std::optional<double> pullingTableViewRefreshingFinishedDate() override;

    // The topic rows.
    using PullingRefreshTableViewDelegate::respondsTo;
    bool respondsTo(ZoneTopicCellDelegate::Operation operation) const override;
    void topicCellPraiseTopicAtIndexPath(platform::IndexPath path) override;
    void topicCellCreateReviewAtIndexPath(platform::IndexPath path) override;
    void topicCellCollectTopicAtIndexPah(platform::IndexPath path) override;
    void topicCellClickedAttachmentAtIndex(long long index, platform::IndexPath path) override;
    void topicCellHeadIconClickedAtIndexPath(platform::IndexPath path) override;
    void topicCellDeleteButtonClickedAtIndexPath(platform::IndexPath path) override;
    void alertView_clickedButtonAtIndex(platform::AlertView& alert, long index) override;

    // The detail pages' reports; only those about a topic row count.
    void ZoneTopicDetailViewControllerUpdateSocialView(const std::shared_ptr<ZoneTopic>& topic,
                                                       platform::IndexPath path) override;
    void ZoneTopicDetailViewControllerDeleteTopic(const std::shared_ptr<ZoneTopic>& topic,
                                                  platform::IndexPath path) override;
    void ZoneGreatDetailViewControllerUpdateSocialView(const std::shared_ptr<ZoneTopic>& topic,
                                                       platform::IndexPath path) override;

  private:
    struct Shown {
        std::optional<std::string> circleId;
        std::optional<std::string> categoryId;
    };
    // The circle and forum this page shows: its circle screen's, which the shared context holds
    // while that screen is in front; a screen covered by another one keeps its own. Without a
    // screen, the context's.
    Shown shownCircle();
    void initView();
    void observeCreatedTopics();
    void detailArrived(const std::shared_ptr<WyxCircleDetail>& detail);
    void topicsArrived(const std::shared_ptr<ZoneTopicList>& list, bool firstPage);
    void requestFailed(bool& readyFlag);
    void shouldReloadView();
    void judgeEmpty();
    // A deleted topic is no row of an answer still waiting to be shown.
    void forgetArrived(const std::shared_ptr<ZoneTopic>& deleted);
    void startRefreshing();
    void topicPosted(const platform::Notification& notification);
    std::shared_ptr<ZoneTopic> topicAt(platform::IndexPath path) const;
    std::shared_ptr<ZoneTopic> socialTopicAt(platform::IndexPath path) const;
    void openTopicDetail(const std::shared_ptr<ZoneTopic>& topic, platform::IndexPath path,
                         bool withListener);
    void openPinnedTopic(platform::IndexPath path);
    void openSubject(long row);
    void openForum(long row);
    void showMoreTopTopics();
    void restartAdTimerIfShown();
    std::shared_ptr<platform::View> sectionHeader(long section);

    std::shared_ptr<PullingRefreshTableView> tableView_;
    std::weak_ptr<WyxCircleTableHeaderView> tableHeaderView_;
    std::shared_ptr<ZoneSearchTopicViewController> searchTopicVC_;
    std::shared_ptr<WyxCircleDetail> circleDetail_;
    std::shared_ptr<OrvHTTPRequest> getCircleDetailRequest_;
    bool detailReqSuccess_ = false;
    std::vector<std::shared_ptr<ZoneTopic>> topics_;
    // Answers in, waiting for each other before the table shows them.
    struct ArrivedTopics {
        bool replace = false;
        std::vector<std::shared_ptr<ZoneTopic>> topics;
    };
    std::shared_ptr<WyxCircleDetail> arrivedDetail_;
    std::optional<ArrivedTopics> arrivedTopics_;
    std::shared_ptr<OrvHTTPRequest> getTopicsRequest_;
    bool topicsReqSuccess_ = false;
    std::weak_ptr<WyxCircleADCell> adCell_;
    std::shared_ptr<WyxRevTableEmptyView> emptyView_;
    ZoneListPaging paging_{kPageSize};
    std::unique_ptr<ZoneTopicSocialActions> actions_;
    std::optional<platform::NotificationCenter::Token> createdObservation_;
    std::optional<platform::IndexPath> deletingRow_;
};
