/*
 * Shows one row per sender from two parallel vectors, messages_ and messageCounts_, where the same
 * index means the same sender. getMessageList refills both from the store and reloads the table;
 * viewDidLoad calls it once and then hands it to storeChanges_ as the callback. A tap pushes the
 * sender's page. A delete takes two steps: the sender is noted when the swipe begins and looked up
 * again at the commit, as a refill may have moved the rows in between.
 */
#include "app/message/pages/KibAdminMsgListViewController.h"

#include <algorithm>

#include "app/framework/base/KibPageFit.h"
#include "app/message/KibMessageDatabase.h"
#include "app/message/cells/KibMessageCell.h"
#include "app/message/model/KibMessageCustom.h"
#include "app/message/pages/KibAdminMsgViewController.h"
#include "app/message/pages/KibMessageReading.h"
#include "app/message/pages/KibMessageTables.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"

namespace {

std::string senderOf(const KibMessageCustom& message) {
    return KibMessageReading::textOf(KibMessageReading::extendField(message, "userId"));
}

}  // namespace

void KibAdminMsgListViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    KibPageFit::standBelowBars(*view());
    messageTable_ =
        std::make_shared<platform::TableView>(view()->bounds(), platform::TableViewStyle::Plain);
    KibPageFit::fills(*messageTable_);
    messageTable_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(
        static_cast<platform::TableViewDataSource*>(this)));
    messageTable_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(
        static_cast<platform::TableViewDelegate*>(this)));
    messageTable_->setTableFooterView(std::make_shared<platform::View>());
    messageTable_->setBackgroundColor(platform::Color::clearColor());
    KibMessageTables::registerMessageCell(*messageTable_, kCellIdentifier);
    view()->addSubview(messageTable_);
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
    getMessageList();
    // The callback uses messageTable_, so listening starts only after the table has been built and
    // filled once.
    storeChanges_.start(*this, [this] { getMessageList(); });
}

void KibAdminMsgListViewController::viewWillAppear(bool animated) {
    TemplateViewController::viewWillAppear(animated);
    storeChanges_.pageWillAppear();
}

void KibAdminMsgListViewController::getMessageList() {
    // Both vectors are emptied together, so that no count is left beside another sender's message.
    messages_.clear();
    messageCounts_.clear();
    auto db = KibMessageDatabase::sharedDatabase();
    const auto latest = db->getLatestMessagesWithType("3");
    // An empty result must not be dereferenced, so the count query is then skipped and nullopt
    // stands in for the counts.
    KibMessageTables::fillWithCounts(latest,
                                     latest ? db->getUnreadCountForMessages(*latest) : std::nullopt,
                                     messages_, messageCounts_);
    messageTable_->reloadData();
    showEmptyViewWhen(messages_.empty(), messageTable_->frame(), kEmptyText);
}

long KibAdminMsgListViewController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(messages_.size());
}

std::shared_ptr<platform::TableViewCell>
KibAdminMsgListViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                               platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<KibMessageCell>(
        table.dequeueReusableCellWithIdentifier(kCellIdentifier));
    // A negative row turns into a huge unsigned number, so the single range check below catches it
    // too.
    const auto row = static_cast<std::size_t>(path.row);
    if (!cell || row >= messages_.size()) return cell;
    // Only messages_ was range-checked; this relies on messageCounts_ having the same length.
    const long long count = messageCounts_[row];
    // A count of 3 is passed as "3"; 0 or less is passed as no text at all.
    cell->setMessage_withUnreadNum(
        *messages_[row],
        count >= 1 ? std::optional<std::string>(std::to_string(count)) : std::nullopt);
    return cell;
}

std::optional<double> KibAdminMsgListViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    return kRowHeight;
}

void KibAdminMsgListViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                      platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    const auto row = static_cast<std::size_t>(path.row);
    auto* navigation = navigationController();
    if (row >= messages_.size() || !navigation) return;
    auto page = platform::make<KibAdminMsgViewController>();
    page->setMessage(messages_[row]);
    navigation->pushViewController(page, true);
}

void KibAdminMsgListViewController::tableView_willBeginEditingRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    const auto row = static_cast<std::size_t>(path.row);
    // Cleared first, so that a row out of range cannot leave an earlier swipe's sender behind for
    // the next delete.
    swipedUserId_.reset();
    if (row < messages_.size()) swipedUserId_ = senderOf(*messages_[row]);
}

void KibAdminMsgListViewController::tableView_commitEditingStyle(
    platform::TableView& table, platform::TableViewCellEditingStyle style, platform::IndexPath) {
    // Taken and cleared before any return, so one swipe serves one commit at most.
    const auto userId = std::exchange(swipedUserId_, std::nullopt);
    if (style != platform::TableViewCellEditingStyle::Delete || !userId) return;
    // The row is searched by sender, not taken from the path. If the swipe began on row 2 and a
    // refill moved that sender to row 0, row 0 is removed.
    const auto found = std::find_if(messages_.begin(), messages_.end(), [&](const auto& message) {
        return senderOf(*message) == *userId;
    });
    if (found == messages_.end()) return;
    // The store goes first: if it refuses, the row stays on screen with its messages.
    if (!KibMessageDatabase::sharedDatabase()->deleteAdminMessagesWithUserId(*userId)) return;
    // Worked out before the erase, which invalidates the iterator.
    const auto row = static_cast<long>(found - messages_.begin());
    messages_.erase(found);
    messageCounts_.erase(messageCounts_.begin() + row);
    // Told last, when the row count the table asks for is already one smaller.
    table.deleteRowsAtIndexPaths({{0, row}}, platform::TableViewRowAnimation::Automatic);
}
