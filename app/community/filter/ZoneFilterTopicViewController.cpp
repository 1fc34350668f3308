/*
 * Asks for the topics of one circle and category in a chosen order and time range and hands each
 * answer to the inherited topic rows. A caller gives the filter through setClassId, which sends
 * the first request itself; pulling up and reloading after an error come back to the same
 * filterTopic with the stored values. The page number lives in the inherited paging, so a fresh
 * start has to reset it before asking. Leaving the page cancels the request still held.
 */
#include "app/community/filter/ZoneFilterTopicViewController.h"

#include "app/community/ZoneHTTPEngine.h"
#include "app/community/model/ZoneTopicList.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TabBarController.h"

void ZoneFilterTopicViewController::setHidesBottomBar(platform::ViewController& page, bool hides) {
    page.setHidesBottomBarWhenPushed(hides);
    // The tab bar follows the stack's pages when it next lays out.
    if (auto* tabs = page.tabBarController()) tabs->view()->setNeedsLayout();
}

void ZoneFilterTopicViewController::viewDidLoad() {
    ZoneCircleTopicRowsViewController::viewDidLoad();
    setTitle(kTitle);
    setLeftBarButtonBack();
    makeTable(view()->bounds(), PullingRefreshTableView::kTypeLoadMore);
    // The table starts out as refreshing because the menu calls setClassId, and so sends the first
    // request, before it pushes this page.
    topicTable_->setIsRefreshing(true);
}

// Paging is left as it stands, which suits a newly made page; a restart from the first page goes
// through updateClassList.
void ZoneFilterTopicViewController::setClassId(std::string classId, std::string categoryId,
                                               std::string sortType, std::string filteTime) {
    classId_ = std::move(classId);
    categoryId_ = std::move(categoryId);
    sortType_ = std::move(sortType);
    filterTime_ = std::move(filteTime);
    filterTopic();
}

void ZoneFilterTopicViewController::filterTopic() {
    // The callbacks hold the page weakly, so an answer that comes after the page is gone is
    // dropped.
    platform::WeakRef<ZoneFilterTopicViewController> weak(this);
    filterTopicRequest_ = ZoneHTTPEngine::sharedEngine()->getTopicsWithCircleId_filterTime(
        classId_, categoryId_, sortType_, filterTime_, paging_.page(),
        [weak](const std::shared_ptr<ZoneTopicList>& list) {
            if (auto page = weak.lock()) page->topicsArrived(list);
        },
        [weak](const OrvRequestError&) {
            if (auto page = weak.lock()) page->topicsFailed();
        });
}

void ZoneFilterTopicViewController::topicsFailed() {
    showNetworkErrorWithFrame(topicTable_->frame());
    topicTable_->tableViewDidFinishedLoading();
}

void ZoneFilterTopicViewController::updateClassList() {
    // The restart comes before filterTopic, which reads the page number as it builds the request.
    paging_.restart();
    topicTable_->setReachedTheEnd(false);
    topicTable_->setIsRefreshing(true);
    filterTopic();
}

void ZoneFilterTopicViewController::loadDataAgain() {
    updateClassList();
}

bool ZoneFilterTopicViewController::respondsTo(
    PullingRefreshTableViewDelegate::Operation operation) const {
    using Op = PullingRefreshTableViewDelegate::Operation;
    return operation == Op::DidStartLoading || operation == Op::RefreshingFinishedDate;
}

void ZoneFilterTopicViewController::pullingTableViewDidStartLoading(PullingRefreshTableView&) {
    filterTopic();
}

void ZoneFilterTopicViewController::viewWillDisappear(bool animated) {
    ZoneCircleTopicRowsViewController::viewWillDisappear(animated);
    platform::StatusOverlay::dismiss();
    if (filterTopicRequest_) filterTopicRequest_->cancel();
}

void ZoneFilterTopicViewController::didBackButtonClicked() {
    if (auto* navigation = navigationController()) {
        // The page below is the last but one on the stack, so it is looked up before the base
        // class handles the tap; with a single page there is none to change.
        const auto& stack = navigation->viewControllers();
        if (stack.size() >= 2) setHidesBottomBar(*stack[stack.size() - 2], false);
    }
    ZoneCircleTopicRowsViewController::didBackButtonClicked();
}
