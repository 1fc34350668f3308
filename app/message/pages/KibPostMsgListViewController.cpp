/*
 * Shows stored replies page by page in one section and opens a topic's page on a tap. viewDidLoad
 * makes the table, reads page 0 and then starts listening to the store; a pull raises pageIndex_
 * and appends the next page to messages_, while a store change goes back to page 0. getMessageList
 * is the one place that reads rows and brings the table's end mark, loading state and empty view
 * up to date. topicPageFor turns a message into a page name and arguments, which the tap handler
 * passes to the registry.
 */
#include "app/message/pages/KibPostMsgListViewController.h"

#include <algorithm>

#include "app/framework/KibPageRegistry.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/message/KibMessageDatabase.h"
#include "app/message/cells/KibMessageCell.h"
#include "app/message/model/KibMessageCustom.h"
#include "app/message/pages/KibMessageReading.h"
#include "app/message/pages/KibMessageTables.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

namespace {

std::string field(const KibMessageCustom& message, const char* key) {
    return KibMessageReading::textOf(KibMessageReading::extendField(message, key));
}

// A value that Json::boolean can read decides at once. Otherwise the text counts: "true" and texts
// starting with a nonzero integer, such as "1", are true, while "0", "yes" and an empty text are
// false, since atoll gives 0 for them.
bool isTrue(const nlohmann::json& value) {
    if (auto flag = platform::Json::boolean(value)) return *flag;
    const auto text = KibMessageReading::textOf(value);
    return text == "true" || std::atoll(text.c_str()) != 0;
}

}  // namespace

KibPostMsgListViewController::TopicPage KibPostMsgListViewController::topicPageFor(
    const KibMessageCustom& message) {
    const nlohmann::json topicId = field(message, "topicId");
    // The kind is tested before the isGreat flag, so a message of kind "2" with isGreat set still
    // opens KibTopicDetailViewController. The other two pages differ by the flag alone, and the
    // featured one takes its topic under "zoneTopic" rather than "topic".
    if (field(message, "msgType") == "2") {
        return {"KibTopicDetailViewController", {{"topic", {{"topicId", topicId}}}}};
    }
    if (isTrue(KibMessageReading::extendField(message, "isGreat"))) {
        return {"ZoneGreatDetailViewController", {{"zoneTopic", {{"topicId", topicId}}}}};
    }
    return {"ZoneCommonTopicDetailViewController",
            {{"topic", {{"topicId", topicId}, {"isGreat", false}}}}};
}

void KibPostMsgListViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    pageIndex_ = 0;
    messages_.clear();
    messageTable_ = KibMessageTables::pullingTable(this, view()->bounds().width(),
                                                   PullingRefreshTableView::kTypeLoadMore);
    KibMessageTables::registerMessageCell(*messageTable_, kCellIdentifier);
    view()->addSubview(messageTable_);
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
    getMessageList();
    storeChanges_.start(*this, [this] { refreshMessageList(); });
}

void KibPostMsgListViewController::viewWillAppear(bool animated) {
    TemplateViewController::viewWillAppear(animated);
    storeChanges_.pageWillAppear();
}

// Drops the older pages loaded so far: with three pages shown, the list falls back to the first
// ten rows. The table is reloaded inside getMessageList, after the rows are in again.
void KibPostMsgListViewController::refreshMessageList() {
    pageIndex_ = 0;
    messages_.clear();
    getMessageList();
}

void KibPostMsgListViewController::getMessageList() {
    const auto rows = KibMessageDatabase::sharedDatabase()->getPostMessageAtIndex(pageIndex_);
    const std::size_t count = KibMessageTables::appendPage(rows, messages_);
    // A page shorter than kPageSize is taken as the last. Ten rows leave loading open, seven close
    // it; with exactly twenty replies, the third read brings 0 rows and closes it. A failed read
    // counts as 0 too.
    messageTable_->setReachedTheEnd(count < static_cast<std::size_t>(kPageSize));
    messageTable_->reloadData();
    messageTable_->tableViewDidFinishedLoading();
    // Judged by all rows held, not by this page's count, so an empty later page does not cover the
    // rows already shown.
    showEmptyViewWhen(messages_.empty(), messageTable_->frame(), kEmptyText);
}

long KibPostMsgListViewController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(messages_.size());
}

std::shared_ptr<platform::TableViewCell>
KibPostMsgListViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                              platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<KibMessageCell>(
        table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    const auto row = static_cast<std::size_t>(path.row);
    if (cell && row < messages_.size()) cell->setMessage_withUnreadNum(*messages_[row], "");
    return cell;
}

std::optional<double> KibPostMsgListViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    return kRowHeight;
}

void KibPostMsgListViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                     platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    const auto row = static_cast<std::size_t>(path.row);
    auto* navigation = navigationController();
    // Without a navigation controller the tap stops here and the replies stay unread, as marking
    // follows the push.
    if (row >= messages_.size() || !navigation) return;
    const auto message = messages_[row];
    const auto target = topicPageFor(*message);
    KibPageArguments arguments;
    // Copies the top-level keys, "topic" or "zoneTopic", into the registry's argument map; the
    // topic record below stays one JSON value.
    for (const auto& [key, value] : target.arguments.items()) arguments[key] = value;
    navigation->pushViewController(
        KibPageRegistry::shared().pageWithClassName(target.className, arguments), true);
    // Works by topic, not by message: if four unread replies belong to this topic, one tap reports
    // and marks all four. The unread ones are fetched before the update, which would leave none to
    // find.
    const auto topicId = field(*message, "topicId");
    auto db = KibMessageDatabase::sharedDatabase();
    KibMessageReading::acknowledge(db->getMessageUnReadedForTopicId(topicId));
    db->updateMessageReadedForTopicId(topicId);
}

void KibPostMsgListViewController::tableView_willBeginEditingRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    const auto row = static_cast<std::size_t>(path.row);
    // Keeps the message id rather than the row number, because a store change between the swipe
    // and the confirmation can move the row.
    swipedMessageId_.reset();
    if (row < messages_.size()) swipedMessageId_ = KibMessageReading::messageIdOf(*messages_[row]);
}

void KibPostMsgListViewController::tableView_commitEditingStyle(
    platform::TableView& table, platform::TableViewCellEditingStyle style, platform::IndexPath) {
    const auto messageId = std::exchange(swipedMessageId_, std::nullopt);
    if (style != platform::TableViewCellEditingStyle::Delete || !messageId) return;
    const auto found = std::find_if(messages_.begin(), messages_.end(), [&](const auto& message) {
        return KibMessageReading::messageIdOf(*message) == *messageId;
    });
    // A rebuild may have dropped the reply from the list since the swipe; then neither store nor
    // table is touched.
    if (found == messages_.end()) return;
    // The store goes first: if it refuses, the row stays on the screen and in messages_.
    if (!KibMessageDatabase::sharedDatabase()->deletePostMessage(*messageId)) return;
    const auto row = static_cast<long>(found - messages_.begin());
    messages_.erase(found);
    table.deleteRowsAtIndexPaths({{0, row}}, platform::TableViewRowAnimation::Automatic);
}

void KibPostMsgListViewController::pullingTableViewDidStartLoading(PullingRefreshTableView&) {
    // Raised before the read, as page 0 is loaded already: the first pull reads page 1, rows 11 to
    // 20.
    ++pageIndex_;
    getMessageList();
}

std::optional<double> KibPostMsgListViewController::pullingTableViewRefreshingFinishedDate() {
    return platform::RunLoop::main().now();
}

// This page is the table's delegate, so scroll events arrive here and are handed back to the
// table, which follows the pull from them. The end of a drag goes the same way.
void KibPostMsgListViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    messageTable_->tableViewDidScroll(scrollView);
}

void KibPostMsgListViewController::scrollViewDidEndDragging(platform::ScrollView& scrollView,
                                                            bool) {
    messageTable_->tableViewDidEndDragging(scrollView);
}
