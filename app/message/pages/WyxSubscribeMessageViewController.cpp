/*
 * Fills the message centre's second section from the local message store and handles opening and
 * swiping away its rows. continueGetMsgList rebuilds two parallel vectors, messages and unread
 * counts, which share one row index and must be changed together. Opening and deleting a row both
 * go through KibMessageReading::readSubscription for the row's account. A deletion takes two
 * steps: the start of the swipe remembers the account, and the commit looks up the row where that
 * account stands by then.
 */
#include "app/message/pages/WyxSubscribeMessageViewController.h"

#include <algorithm>

#include "app/framework/KibPageRegistry.h"
#include "app/framework/list/WyxTemplateTableView.h"
#include "app/message/KibMessageDatabase.h"
#include "app/message/cells/WyxSubscribeListCell.h"
#include "app/message/model/KibMessageCustom.h"
#include "app/message/model/WyxSubscription.h"
#include "app/message/pages/KibMessageReading.h"
#include "app/message/pages/KibMessageTables.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

namespace {

// The swipe stores this text and the commit compares against it, so both sides must get the id
// through this function.
std::string subscribeIdOf(const KibMessageCustom& message) {
    return KibMessageReading::textOf(KibMessageReading::extendField(message, "subscribeId"));
}

}  // namespace

void WyxSubscribeMessageViewController::continueGetMsgList() {
    readUnreadCountExceptSubscription();
    subscribeMessages_.clear();
    subscribeUnreadCounts_.clear();
    auto db = KibMessageDatabase::sharedDatabase();
    // The result may be absent, and the unread counts are asked for only when it is there. The
    // cells index both vectors with one row number, so the fill has to leave them equally long.
    const auto latest = db->subscribe_getLatestSubscriptionMessages();
    KibMessageTables::fillWithCounts(
        latest,
        latest ? db->subscribe_getUnreadCountForSubscriptionMessages(*latest) : std::nullopt,
        subscribeMessages_, subscribeUnreadCounts_);
    tableView_->reloadData();
}

long WyxSubscribeMessageViewController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                        long section) {
    // Section 0 is the single fixed row; the subscriptions make up section 1.
    return section == 0 ? 1 : secondSectionRows();
}

std::shared_ptr<platform::TableViewCell>
WyxSubscribeMessageViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                                   platform::IndexPath path) {
    if (path.section == 0) return ownRowCell(table);
    auto cell = std::dynamic_pointer_cast<WyxSubscribeListCell>(
        table.dequeueReusableCellWithIdentifier(WyxSubscribeListCell::kClassName));
    const auto row = static_cast<std::size_t>(path.row);
    // Checking the messages alone is enough, because the counts have the same length.
    if (cell && row < subscribeMessages_.size()) {
        cell->setMessage(*subscribeMessages_[row], subscribeUnreadCounts_[row]);
    }
    return cell;
}

void WyxSubscribeMessageViewController::tableView_didSelectRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    if (path.section == 0) {
        openOwnMessages();
        return;
    }
    const auto row = static_cast<std::size_t>(path.row);
    if (row >= subscribeMessages_.size()) return;
    // Keeps the message alive until the last line, even if the vectors are rebuilt while the page
    // opens.
    const auto message = subscribeMessages_[row];
    const auto subscription = WyxSubscription::initWithMessageCustom(*message);
    auto page = KibPageRegistry::shared().pageWithClassName(
        "WyxSubscribeContentViewController",
        {{"subscription", KibMessageReading::wireFormOf(*subscription)}});
    // Must come before the push, when the bottom bar's visibility is decided.
    page->setHidesBottomBarWhenPushed(true);
    if (auto* navigation = navigationController()) navigation->pushViewController(page, true);
    updateUnreadMsgToReaded(*message);
}

void WyxSubscribeMessageViewController::updateUnreadMsgToReaded(const KibMessageCustom& message) {
    KibMessageReading::readSubscription(subscribeIdOf(message));
}

void WyxSubscribeMessageViewController::updateUnreadMsgForCommitDeleteEditing(
    const KibMessageCustom& message) {
    // The extra argument sets a deletion apart from opening a row, which passes the account alone.
    KibMessageReading::readSubscription(subscribeIdOf(message), true);
}

bool WyxSubscribeMessageViewController::tableView_canEditRowAtIndexPath(platform::TableView&,
                                                                        platform::IndexPath path) {
    // Keeps the fixed row from being swiped; the deletion code works on section 1 only.
    return path.section == 1;
}

std::optional<std::string>
WyxSubscribeMessageViewController::tableView_titleForDeleteConfirmationButtonForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    return "删除";
}

void WyxSubscribeMessageViewController::tableView_willBeginEditingRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    const auto row = static_cast<std::size_t>(path.row);
    // Cleared first, so that a swipe on a row outside the list cannot leave the previous swipe's
    // account for the commit to delete.
    swipedSubscribeId_.reset();
    if (path.section == 1 && row < subscribeMessages_.size()) {
        swipedSubscribeId_ = subscribeIdOf(*subscribeMessages_[row]);
    }
}

void WyxSubscribeMessageViewController::tableView_commitEditingStyle(
    platform::TableView& table, platform::TableViewCellEditingStyle style, platform::IndexPath) {
    // Takes the remembered account and clears it whatever happens next, so one swipe leads to one
    // deletion at most. The index path is ignored because the rows may have moved since the swipe.
    const auto subscribeId = std::exchange(swipedSubscribeId_, std::nullopt);
    if (style != platform::TableViewCellEditingStyle::Delete || !subscribeId) return;
    // Suppose account "7" was swiped at row 2 and a rebuild then moved it to row 0: the search
    // finds it at 0, and that row goes, not the one now at 2.
    const auto found =
        std::find_if(subscribeMessages_.begin(), subscribeMessages_.end(),
                     [&](const auto& message) { return subscribeIdOf(*message) == *subscribeId; });
    // The row is no longer there: nothing to remove.
    if (found == subscribeMessages_.end()) return;
    // Worked out before the erase, which invalidates the iterator; the counts and the table still
    // need the number.
    const auto row = static_cast<std::size_t>(found - subscribeMessages_.begin());
    updateUnreadMsgForCommitDeleteEditing(**found);
    subscribeMessages_.erase(found);
    subscribeUnreadCounts_.erase(subscribeUnreadCounts_.begin() + static_cast<long>(row));
    // Both vectors are changed before the table is told, because an animated deletion asks for the
    // new counts. When the last subscription goes, section 1 is taken out as a whole instead of
    // staying behind empty.
    if (subscribeMessages_.empty()) {
        table.deleteSections({1}, platform::TableViewRowAnimation::Automatic);
    } else {
        table.deleteRowsAtIndexPaths({{1, static_cast<long>(row)}},
                                     platform::TableViewRowAnimation::Automatic);
    }
}
