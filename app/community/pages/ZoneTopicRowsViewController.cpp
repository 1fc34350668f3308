/*
 * Holds the rows of a topic list and turns what happens on them into page pushes, alerts and
 * server actions. Cells and the detail page report an index path, topicAt turns it into a topic or
 * null, and the social actions send the request and come back through the host callbacks to reload
 * or remove a row. The topic vector is the single source for the table, so it is changed before
 * the table is told. A subclass calls makeTable before rows are used and passes its answers to
 * takeTopics.
 */
#include "app/community/pages/ZoneTopicRowsViewController.h"

#include "app/community/cells/ZoneCellCooker.h"
#include "app/community/model/ZoneTopic.h"
#include "app/community/model/ZoneTopicList.h"
#include "app/community/pages/ZoneListPaging.h"
#include "app/community/pages/ZoneTopicSocialActions.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/gateway/model/KibUser.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"

ZoneTopicRowsViewController::ZoneTopicRowsViewController() {
    // The callbacks may hold a bare this because the actions object is owned by this controller.
    // The first one returns the vector by reference, so the actions see the rows as they stand at
    // that moment.
    actions_ = std::make_unique<ZoneTopicSocialActions>(ZoneTopicSocialActions::Host{
        [this]() -> std::vector<std::shared_ptr<ZoneTopic>>& { return topics_; },
        [this](std::size_t row) {
            topicTable_->reloadRowsAtIndexPaths(
                {platform::IndexPath::indexPathForRow(static_cast<long>(row), 0)},
                platform::TableViewRowAnimation::None);
        },
        [this](std::size_t row) {
            // The vector shrinks first, as the table's row count comes from it: removing row 2 of
            // 5 must leave 4 topics when the table deletes the row.
            topics_.erase(topics_.begin() + static_cast<long>(row));
            topicTable_->deleteRowsAtIndexPaths(
                {platform::IndexPath::indexPathForRow(static_cast<long>(row), 0)},
                platform::TableViewRowAnimation::Left);
            // Cells report by index path, and after a removal the one that was row 3 stands at row
            // 2. The later reload fills the rows again with their new paths; the weak reference
            // covers a page closed during the delay.
            platform::WeakRef<ZoneTopicRowsViewController> weak(this);
            platform::RunLoop::main().postAfter(ZoneTopicSocialActions::kReloadAfterDelete, [weak] {
                if (auto page = weak.lock()) page->topicTable_->reloadData();
            });
        }});
}

// Defined here, where ZoneTopicSocialActions is a complete type; the header only forward declares
// it, and unique_ptr needs the full type to delete it.
ZoneTopicRowsViewController::~ZoneTopicRowsViewController() = default;

// Creates the table the other methods use without a null check, and adds it to the view. The type
// decides which kinds of pulling it offers.
void ZoneTopicRowsViewController::makeTable(const platform::Rect& frame, long type) {
    topicTable_ = std::make_shared<PullingRefreshTableView>(
        frame, platform::TableViewStyle::Plain, type,
        platform::WeakRef<PullingRefreshTableViewDelegate>(this));
    topicTable_->setDataSource(this);
    topicTable_->setDelegate(this);
    topicTable_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    topicTable_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                     platform::autoresizing::FlexibleHeight);
    view()->addSubview(topicTable_);
}

void ZoneTopicRowsViewController::viewWillDisappear(bool animated) {
    ZoneTopicTemplateViewController::viewWillDisappear(animated);
    // Stops praise, collect and delete requests still on their way, so their answers do not change
    // rows of a page that is leaving.
    actions_->cancelAll();
}

std::shared_ptr<ZoneTopic> ZoneTopicRowsViewController::topicAt(platform::IndexPath path) const {
    // A path can outlive its row after a refresh or a deletion, so callers take null as a reason
    // to do nothing. With 3 topics, rows 0 to 2 are valid; the section is not looked at.
    if (path.row < 0 || path.row >= static_cast<long>(topics_.size())) return nullptr;
    return topics_[static_cast<std::size_t>(path.row)];
}

void ZoneTopicRowsViewController::deleteTopic(const std::shared_ptr<ZoneTopic>& topic) {
    actions_->deleteTopic(topic);
}

void ZoneTopicRowsViewController::takeTopics(ZoneListPaging& paging,
                                             const std::shared_ptr<ZoneTopicList>& list) {
    // Comes before the loop so that the new topics are not wiped. A null answer during a refresh
    // empties the list as well.
    if (topicTable_->isRefreshing()) topics_.clear();
    // A null answer adds no topics and leaves the paging record where it was.
    for (const auto& topic :
         list ? paging.take(*list) : std::vector<std::shared_ptr<ZoneTopic>>{}) {
        if (!platform::Json::boolean(topic->isGreat()).value_or(false))
            ZoneCellCooker::cookTopic(*topic);
        topics_.push_back(topic);
    }
    // With a page size of 20, a first answer of 20 topics and a second of 7 give 27 rows and set
    // the end, because 7 is short of a page.
    topicTable_->setReachedTheEnd(paging.atEnd());
}

void ZoneTopicRowsViewController::pushPage(const std::shared_ptr<platform::ViewController>& page) {
    if (auto* navigation = navigationController()) navigation->pushViewController(page, true);
}

void ZoneTopicRowsViewController::pushDetail(platform::IndexPath path, bool withListener) {
    auto topic = topicAt(path);
    if (!topic) return;
    KibPageLinks links;
    // With a listener the detail page can report changes and deletions back to this list. Taking a
    // shared pointer from this requires the controller to be owned by one already.
    if (withListener) links.listener = platform::sharedFrom(this);
    // The live object goes along beside its dictionary form, together with the path the page needs
    // to name the row in its reports.
    links.model = topic;
    pushPage(KibPageRegistry::shared().pageWithClassName(
        kDetailPage,
        {{"topic", topic->dictionary()}, {"index", {{"section", path.section}, {"row", path.row}}}},
        links));
}

long ZoneTopicRowsViewController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(topics_.size());
}

void ZoneTopicRowsViewController::tableView_didSelectRowAtIndexPath(platform::TableView&,
                                                                    platform::IndexPath path) {
    pushDetail(path, true);
}

void ZoneTopicRowsViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    topicTable_->tableViewDidScroll(scrollView);
}

void ZoneTopicRowsViewController::scrollViewDidEndDragging(platform::ScrollView& scrollView, bool) {
    topicTable_->tableViewDidEndDragging(scrollView);
}

std::optional<double> ZoneTopicRowsViewController::pullingTableViewRefreshingFinishedDate() {
    return platform::RunLoop::main().now();
}

bool ZoneTopicRowsViewController::respondsTo(ZoneTopicCellDelegate::Operation) const {
    return true;
}

void ZoneTopicRowsViewController::topicCellPraiseTopicAtIndexPath(platform::IndexPath path) {
    if (auto topic = topicAt(path)) actions_->togglePraise(topic, circleOf(*topic));
}

void ZoneTopicRowsViewController::topicCellCollectTopicAtIndexPah(platform::IndexPath path) {
    if (auto topic = topicAt(path)) actions_->toggleCollect(topic, circleOf(*topic));
}

void ZoneTopicRowsViewController::topicCellCreateReviewAtIndexPath(platform::IndexPath path) {
    // Opened for a review, the detail page gets no listener, unlike on a plain row tap.
    pushDetail(path, false);
}

void ZoneTopicRowsViewController::topicCellClickedAttachmentAtIndex(long long index,
                                                                    platform::IndexPath path) {
    auto topic = topicAt(path);
    // A negative index is refused before the cast to an unsigned type, which would turn -1 into a
    // huge number.
    if (!topic || !topic->attachments() || index < 0) return;
    showAttachments(*topic->attachments(), static_cast<std::size_t>(index));
}

void ZoneTopicRowsViewController::topicCellHeadIconClickedAtIndexPath(platform::IndexPath path) {
    auto topic = topicAt(path);
    if (!topic || !topic->creator()) return;
    showCardWithUser(platform::Json::text(topic->creator()->userId()).value_or(""),
                     navigationController());
}

void ZoneTopicRowsViewController::topicCellDeleteButtonClickedAtIndexPath(
    platform::IndexPath path) {
    // The alert reports just a button index, so the row is remembered here until it is answered.
    deletingRow_ = path;
    auto alert = std::make_shared<platform::AlertView>(
        kDeleteQuestion, kDeleteQuestion, platform::WeakRef<platform::AlertViewDelegate>(this),
        "取消", std::vector<std::string>{"删除"});
    alert->show();
}

void ZoneTopicRowsViewController::alertView_clickedButtonAtIndex(platform::AlertView&, long index) {
    // Reading and clearing in one step means that cancelling forgets the row too, and a later
    // alert starts afresh. Index 1 is the delete button; 0 is cancel.
    const auto row = std::exchange(deletingRow_, std::nullopt);
    if (index != 1 || !row) return;
    if (auto topic = topicAt(*row)) deleteTopic(topic);
}

void ZoneTopicRowsViewController::ZoneTopicDetailViewControllerUpdateSocialView(
    const std::shared_ptr<ZoneTopic>& topic, platform::IndexPath path) {
    // The lookup serves as the range check for the direct indexing below.
    if (!topic || !topicAt(path)) return;
    topics_[static_cast<std::size_t>(path.row)] = topic;
    topicTable_->reloadRowsAtIndexPaths({path}, platform::TableViewRowAnimation::None);
}

void ZoneTopicRowsViewController::ZoneTopicDetailViewControllerDeleteTopic(
    const std::shared_ptr<ZoneTopic>& topic, platform::IndexPath) {
    // The path is not needed: once the server has answered, the row is found by the topic's id. No
    // second question is asked, as the detail page has had its own.
    deleteTopic(topic);
}
