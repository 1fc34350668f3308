/*
 * Loads one of the user's topic lists page by page and keeps its rows in step with the detail
 * pages opened from them. Setting the type starts the first request; pulls and reloads lead to the
 * same request method, which asks for the page that the shared paging state stands at. Each answer
 * is merged into the rows inherited from the base class before the table is redrawn. Restarting
 * the paging therefore has to come before the request, or a refresh would ask for a later page.
 */
#include "app/community/mine/MineTopicViewController.h"

#include "app/community/ZoneHTTPEngine.h"
#include "app/community/cells/WyxCircleTopicCell.h"
#include "app/community/cells/ZoneCellCooker.h"
#include "app/community/model/ZoneTopic.h"
#include "app/community/model/ZoneTopicList.h"
#include "app/community/pages/ZoneTopicSocialActions.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/gateway/model/OrvRequestError.h"
#include "platform/foundation/Json.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/StatusOverlay.h"

namespace {

constexpr long long kNoNetwork = -123456;

// A missing or unreadable flag counts as not great, so such a topic opens the ordinary detail
// page.
bool isGreat(const ZoneTopic& topic) {
    return platform::Json::boolean(topic.isGreat()).value_or(false);
}

nlohmann::json indexOf(platform::IndexPath path) {
    return {{"section", path.section}, {"row", path.row}};
}

}  // namespace

// Published topics share the default with unknown types: 0 gives NoComments, 1 gives NoCollects,
// while 2 or 7 gives NoTopics.
const char* MineTopicViewController::emptyKeyOf(long long type) {
    switch (type) {
        case kCommented:
            return "NoComments";
        case kCollected:
            return "NoCollects";
        default:
            return "NoTopics";
    }
}

void MineTopicViewController::viewDidLoad() {
    ZoneTopicRowsViewController::viewDidLoad();
    // The mine tabs push it on its own, without a back item; as the collections' left list its
    // item never shows.
    setLeftBarButtonBack();
    makeTable(view()->bounds(), PullingRefreshTableView::kTypeRefreshAndLoadMore);
    topicTable_->setBackgroundColor(platform::Color::colorWithRed(0.937, 0.937, 0.957, 1));
    // The first answer replaces whatever the list holds.
    topicTable_->setIsRefreshing(true);
}

// Each call sends a request, even for the type already set, and leaves the paging where it was.
void MineTopicViewController::setMineTopicType(long long type) {
    mineTopicType_ = type;
    getTopicList();
}

void MineTopicViewController::getTopicList() {
    // The callbacks hold the page weakly, so a request still running neither keeps it alive nor
    // touches it once it is gone.
    platform::WeakRef<MineTopicViewController> weak(this);
    mineTopicRequest_ = ZoneHTTPEngine::sharedEngine()->getMineTopicsWithPage(
        paging_.page(), mineTopicType_,
        [weak](const std::shared_ptr<ZoneTopicList>& list) {
            if (auto page = weak.lock()) page->topicsArrived(list);
        },
        [weak](const OrvRequestError& error) {
            if (auto page = weak.lock()) page->topicsFailed(error);
        });
}

void MineTopicViewController::topicsArrived(const std::shared_ptr<ZoneTopicList>& list) {
    // The rows are merged first, because the emptiness test looks at the whole list and not at
    // this answer: an empty third page after 40 topics shows no empty text.
    takeTopics(paging_, list);
    if (topics_.empty()) {
        showEmptyViewWithFrame(topicTable_->frame(),
                               ZoneTopicSocialActions::localized(emptyKeyOf(mineTopicType_)));
    } else {
        hideEmptyView();
    }
    topicTable_->reloadData();
    topicTable_->tableViewDidFinishedLoading();
    hideNetworkErrorView();
}

void MineTopicViewController::topicsFailed(const OrvRequestError& error) {
    if (error.messageCode() == kNoNetwork) return showNetworkErrorWithFrame(topicTable_->frame());
    topicTable_->tableViewDidFinishedLoading();
    hideNetworkErrorView();
}

// A reload started by code rather than by a pull, so it marks the table as refreshing itself.
// Clearing the end mark lets further pages be loaded again after a list that had run out.
void MineTopicViewController::updateClassList() {
    paging_.restart();
    topicTable_->setReachedTheEnd(false);
    topicTable_->setIsRefreshing(true);
    getTopicList();
}

void MineTopicViewController::viewWillDisappear(bool animated) {
    ZoneTopicRowsViewController::viewWillDisappear(animated);
    platform::StatusOverlay::dismiss();
    // The page also disappears when a detail page is pushed over it, so a load still running at
    // that moment is cancelled too.
    if (mineTopicRequest_) mineTopicRequest_->cancel();
}

std::shared_ptr<platform::TableViewCell> MineTopicViewController::tableView_cellForRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<WyxCircleTopicCell>(
        table.dequeueReusableCellWithIdentifier(ZoneTopicCell::kReuseIdentifier));
    if (!cell) {
        cell = platform::make<WyxCircleTopicCell>(platform::TableViewCellStyle::Subtitle,
                                                  ZoneTopicCell::kReuseIdentifier);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    }
    // A row without a topic still returns a cell, since the table needs one; it is left unfilled.
    if (auto topic = topicAt(path)) {
        cell->setDelegate(platform::WeakRef<ZoneTopicCellDelegate>(this));
        // The flag passed here is also passed to heightForTopic, so change both together to keep
        // the measured height in line with the drawn row.
        cell->setTopic(topic, path, true);
        cell->hideDeleteAndSkimTimesLabel();
    }
    return cell;
}

std::optional<double> MineTopicViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    auto topic = topicAt(path);
    // A row without a topic takes no height at all.
    return topic ? ZoneCellCooker::heightForTopic(*topic, true) : 0;
}

void MineTopicViewController::tableView_didSelectRowAtIndexPath(platform::TableView&,
                                                                platform::IndexPath path) {
    auto topic = topicAt(path);
    if (!topic) return;
    KibPageLinks links;
    links.model = topic;
    if (isGreat(*topic)) {
        pushPage(KibPageRegistry::shared().pageWithClassName(
            kGreatDetailPage, {{"zoneTopic", topic->dictionary()}, {"indexPath", indexOf(path)}},
            links));
        return;
    }
    // Only the ordinary detail page gets this list as listener; the great one returned above with
    // just the model.
    links.listener = platform::sharedFrom(this);
    pushPage(KibPageRegistry::shared().pageWithClassName(
        kDetailPage,
        {{"topic", topic->dictionary()}, {"index", indexOf(path)}, {"disableGoToForum", true}},
        links));
}

// Lists the pull callbacks this page answers itself; an operation not named here yields false.
bool MineTopicViewController::respondsTo(
    PullingRefreshTableViewDelegate::Operation operation) const {
    using Op = PullingRefreshTableViewDelegate::Operation;
    return operation == Op::DidStartRefreshing || operation == Op::DidStartLoading ||
           operation == Op::RefreshingFinishedDate;
}

void MineTopicViewController::pullingTableViewDidStartRefreshing(PullingRefreshTableView&) {
    paging_.restart();
    topicTable_->setReachedTheEnd(false);
    getTopicList();
}

void MineTopicViewController::pullingTableViewDidStartLoading(PullingRefreshTableView&) {
    // The paging is not restarted, so the answer continues the list.
    getTopicList();
}

void MineTopicViewController::ZoneTopicDetailViewControllerUpdateSocialView(
    const std::shared_ptr<ZoneTopic>& topic, platform::IndexPath) {
    // The row the detail opened from may have moved since (a refresh answered meanwhile).
    if (!topic) return;
    const auto id = platform::Json::text(topic->topicId());
    // The id is tested inside the loop condition because two missing ids compare equal: without
    // it, a topic lacking an id would overwrite the first row that lacks one too. If the topic
    // opened at row 2 now stands at row 4, row 4 is replaced and redrawn.
    for (std::size_t row = 0; id && row < topics_.size(); ++row) {
        if (platform::Json::text(topics_[row]->topicId()) != id) continue;
        topics_[row] = topic;
        topicTable_->reloadRowsAtIndexPaths(
            {platform::IndexPath::indexPathForRow(static_cast<long>(row), 0)},
            platform::TableViewRowAnimation::None);
        return;
    }
}

std::optional<std::string> MineTopicViewController::circleOf(const ZoneTopic& topic) const {
    return platform::Json::text(topic.trainingId());
}
