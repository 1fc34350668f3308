#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/community/pages/ZoneGreatDetailViewControllerDelegate.h"
#include "app/community/pages/ZoneListPaging.h"
#include "app/community/pages/ZoneTopicTemplateViewController.h"
#include "app/framework/list/PullingRefreshTableViewDelegate.h"
#include "platform/foundation/Observable.h"
#include "platform/ui/TableViewDataSource.h"

class PullingRefreshTableView;
class ZoneTopic;
class ZoneTopicList;

namespace platform {
class Button;
}

// The featured topics of the open circle (and its chosen category), as cards, twenty to a
// page. It is the featured tab of the topic screen, and the link router pushes it on its own,
// restyled with a "进入圈子" button that enters the circle. A change of the context's category
// reloads it on the next main-loop turn, so the router's context, set after the page was made,
// is the one it ends with.
class ZoneGreatTopicViewController : public ZoneTopicTemplateViewController,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate,
                                     public PullingRefreshTableViewDelegate,
                                     public ZoneGreatDetailViewControllerDelegate {
  public:
    static constexpr const char* kClassName = "ZoneGreatTopicViewController";
    static constexpr const char* kSortType = "2";
    static constexpr const char* kEmptyText = "暂时还没有数据";
    static constexpr const char* kEnterCircleTitle = "进入圈子";
    static constexpr const char* kDetailPage = "ZoneGreatDetailModifiedViewController";
    static constexpr const char* kMenuPage = "ZoneMenusViewController";
    static constexpr double kBottomBarHeight = 48;

    ~ZoneGreatTopicViewController() override;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void loadDataAgain() override;
    void didBackButtonClicked() override;

    void getTopicList();
    void updateClassList();
    // For a list pushed from a link: the back button, the running request dropped (the
    // router's context change reloads the list) and the bottom bar with "进入圈子".
    void changeStyleToAdjustEnteredFromHomePage();
    bool isEnteredFromHomePage() const { return enteredFromHomePage_; }
    // The topic screen in the circle's drawer, pushed.
    void goToCircle();

    const std::vector<std::shared_ptr<ZoneTopic>>& topics() const { return topics_; }
    const std::shared_ptr<PullingRefreshTableView>& topicTable() const { return topicTable_; }
    const std::shared_ptr<OrvHTTPRequest>& getTopicsRequest() const { return getTopicsRequest_; }
    const std::shared_ptr<platform::Button>& enterCircleButton() const { return enterButton_; }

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

    void ZoneGreatDetailViewControllerUpdateSocialView(const std::shared_ptr<ZoneTopic>& topic,
                                                       platform::IndexPath path) override;

  private:
    void topicsArrived(const std::shared_ptr<ZoneTopicList>& list);
    void topicsFailed();
    void addBottomBar();

    std::vector<std::shared_ptr<ZoneTopic>> topics_;
    // A category change is under way: its first answer shows from the top.
    bool newCategory_ = false;
    ZoneListPaging paging_;
    std::shared_ptr<PullingRefreshTableView> topicTable_;
    std::shared_ptr<OrvHTTPRequest> getTopicsRequest_;
    std::shared_ptr<platform::Button> enterButton_;
    std::optional<platform::Observable<std::optional<std::string>>::Token> categoryObservation_;
    bool enteredFromHomePage_ = false;
};

// The featured list inside a tab: its back button turns to the first tab.
class WyxRecZoneGreatTopicController : public ZoneGreatTopicViewController {
  public:
    static constexpr const char* kClassName = "WyxRecZoneGreatTopicController";
    void didBackButtonClicked() override;
};
