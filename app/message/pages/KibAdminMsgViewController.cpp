/*
 * Shows the messages of one sender, read from the store page by page. setMessage chooses the
 * sender, sets the title, acknowledges the unread messages, marks them read and loads a page. Each
 * request for more raises pageIndex_ and runs getMessageList again, which appends to messages_ and
 * tells the table whether more may follow. Row counts, heights and cells all come from messages_.
 */
#include "app/message/pages/KibAdminMsgViewController.h"

#include "app/framework/list/PullingRefreshTableView.h"
#include "app/message/KibMessageDatabase.h"
#include "app/message/cells/KibChatMessageCell.h"
#include "app/message/model/KibMessageCustom.h"
#include "app/message/pages/KibMessageReading.h"
#include "app/message/pages/KibMessageTables.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

namespace {

std::string adminMsgPageSenderOf(const KibMessageCustom& message) {
    return KibMessageReading::textOf(KibMessageReading::extendField(message, "userId"));
}

}  // namespace

void KibAdminMsgViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    // The index and the list are reset together: pages are appended, so page 0 has to land in an
    // empty list.
    pageIndex_ = 0;
    messages_.clear();
    messageTable_ = KibMessageTables::pullingTable(this, view()->bounds().width(),
                                                   PullingRefreshTableView::kTypeLoadMore);
    messageTable_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    messageTable_->registerClass<KibChatMessageCell>(KibChatMessageCell::kIdentifier);
    view()->addSubview(messageTable_);
}

void KibAdminMsgViewController::setMessage(std::shared_ptr<KibMessageCustom> message) {
    message_ = std::move(message);
    // A null message is stored, but the title and the rows stay as they were.
    if (!message_) return;
    initNavigationBar();
    const auto userId = adminMsgPageSenderOf(*message_);
    auto db = KibMessageDatabase::sharedDatabase();
    // The unread messages must be fetched before the next line marks them read, or the query would
    // find none to acknowledge.
    KibMessageReading::acknowledge(db->getMessageUnReadedForUserId(userId));
    db->updateMessageReadedForUserId(userId);
    getMessageList();
}

void KibAdminMsgViewController::initNavigationBar() {
    // Dereferences message_ unchecked, so call this only after a null check such as the one in
    // setMessage.
    navigationItem().setTitle(
        KibMessageReading::textOf(KibMessageReading::extendField(*message_, "userName")));
    setLeftBarButtonBack();
}

void KibAdminMsgViewController::getMessageList() {
    const auto rows = KibMessageDatabase::sharedDatabase()->getAdminMessagesWithAdminId(
        message_ ? adminMsgPageSenderOf(*message_) : std::string(), pageIndex_);
    const std::size_t count = KibMessageTables::appendPage(rows, messages_);
    // A short page means the end. If the last page is exactly full, the end stays open until one
    // more load yields a count of 0.
    messageTable_->setReachedTheEnd(count < static_cast<std::size_t>(kPageSize));
    messageTable_->reloadData();
    messageTable_->tableViewDidFinishedLoading();
}

double KibAdminMsgViewController::heightForAdminMessageAtIndex(platform::IndexPath path) const {
    const auto row = static_cast<std::size_t>(path.row);
    // Guards the index below; a row past the end gets no height.
    if (row >= messages_.size()) return 0;
    // Measured from the text alone, without needing a cell.
    return KibChatMessageCell::rowHeight(KibMessageReading::textOf(messages_[row]->content()));
}

long KibAdminMsgViewController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(messages_.size());
}

std::shared_ptr<platform::TableViewCell> KibAdminMsgViewController::tableView_cellForRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<KibChatMessageCell>(
        table.dequeueReusableCellWithIdentifier(KibChatMessageCell::kIdentifier));
    const auto row = static_cast<std::size_t>(path.row);
    if (cell && row < messages_.size()) cell->setMessage(*messages_[row]);
    return cell;
}

std::optional<double> KibAdminMsgViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    return heightForAdminMessageAtIndex(path);
}

void KibAdminMsgViewController::pullingTableViewDidStartLoading(PullingRefreshTableView&) {
    // Raised before the read: after page 0 this asks for page 1. Raising it afterwards would
    // append page 0 a second time.
    ++pageIndex_;
    getMessageList();
}

std::optional<double> KibAdminMsgViewController::pullingTableViewRefreshingFinishedDate() {
    // Gives the moment of asking, as no time of the last load is kept here.
    return platform::RunLoop::main().now();
}

void KibAdminMsgViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    // The table learns of scrolling through this controller, so without these two forwards it
    // would not notice the pull that loads more.
    messageTable_->tableViewDidScroll(scrollView);
}

void KibAdminMsgViewController::scrollViewDidEndDragging(platform::ScrollView& scrollView, bool) {
    messageTable_->tableViewDidEndDragging(scrollView);
}
