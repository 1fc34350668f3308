/*
 * Fills a two-section table from the message store: two fixed rows, then one row per entry of
 * messages_. getMessageList reads the store into messages_, unreadCounts_ and the folded lists and
 * reloads the table; the row callbacks index those lists, so messages_ and unreadCounts_ must keep
 * the same order and length. A tap on a class row opens a page, reports the class's unread
 * messages to the server and marks them read in the store. A swipe takes two calls: the first
 * keeps the class id, the second finds and deletes that class.
 */
#include "app/message/pages/KibMessageViewController.h"

#include <algorithm>
#include <limits>

#include "app/framework/KibPageRegistry.h"
#include "app/framework/list/WyxTemplateTableView.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/message/KibMessageDatabase.h"
#include "app/message/cells/WyxSubscribeListCell.h"
#include "app/message/cells/WyxSubscribeMsgCell.h"
#include "app/message/model/KibMessageCustom.h"
#include "app/message/pages/KibAdminMsgListViewController.h"
#include "app/message/pages/KibAnnounceMsgViewController.h"
#include "app/message/pages/KibMessageReading.h"
#include "app/message/pages/KibMessageTables.h"
#include "app/message/pages/KibPostMsgListViewController.h"
#include "app/session/UserDefault.h"
#include "app/session/extensions/UITableView_Category.h"
#include "app/session/extensions/UIView_Extension.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TableView.h"

namespace {

// The smallest positive normal double, about 2.2e-308, not the most negative one (that is
// lowest()). Headers and footers take no visible room, yet the answer stays above zero.
constexpr double kNoHeight = std::numeric_limits<double>::min();

// Reading, deleting and the search for a swiped row go through this one conversion, so ids compare
// equal as text whatever JSON type the field came in.
std::string trainIdOf(const KibMessageCustom& message) {
    return KibMessageReading::textOf(KibMessageReading::extendField(message, "trainId"));
}

}  // namespace

// The kinds are compared as text. A kind outside the four, such as "2" or an empty text, gives
// None, and openClass then pushes nothing.
KibMessageViewController::ClassPage KibMessageViewController::pageForKind(
    const std::string& msgType) {
    if (msgType == "4" || msgType == "5") return ClassPage::CircleTopics;
    if (msgType == "1" || msgType == "7") return ClassPage::Announcements;
    return ClassPage::None;
}

void KibMessageViewController::viewDidLoad() {
    RootTemplateViewController::viewDidLoad();
    initView();
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
    // Needs the table from initView, since the read ends in reloadData. The listener starts after
    // it, so a notice too finds the table built.
    getMessageList();
    storeChanges_.start(*this, [this] { getMessageList(); });
}

void KibMessageViewController::viewWillAppear(bool animated) {
    RootTemplateViewController::viewWillAppear(animated);
    storeChanges_.pageWillAppear();
}

void KibMessageViewController::initView() {
    tableView_ = std::make_shared<WyxTemplateTableView>(view()->bounds(),
                                                        platform::TableViewStyle::Plain, this);
    tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::SingleLine);
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
    // The class rows are dequeued under this name. The folded rows have no registration, which is
    // why their cell is loaded by hand in tableView_cellForRowAtIndexPath.
    UITableView_Category::registerNib(*tableView_, WyxSubscribeListCell::kClassName);
    view()->addSubview(tableView_);
}

void KibMessageViewController::getMessageList() {
    messages_.clear();
    unreadCounts_.clear();
    auto db = KibMessageDatabase::sharedDatabase();
    const auto latest = db->getLatestMessages();
    // Counts are asked for only when the messages could be read. After a failed read both lists
    // stay empty and the table shrinks to its folded section.
    KibMessageTables::fillWithCounts(latest,
                                     latest ? db->getUnreadCountForMessages(*latest) : std::nullopt,
                                     messages_, unreadCounts_);
    // Negative counts are raised to 0 because the cell takes an unsigned long: -1 would turn into
    // a huge positive number there. Index 0 is the replies row and index 1 the private messages
    // row, here, in the two lists below and in the tap handler.
    foldedMessageCounts_ = {std::max(db->getUnreadedPostMessageCount(), 0LL),
                            std::max(db->getUnreadedAdminMessageCount(), 0LL)};
    foldedMessageIcons_ = {"subscribe_reply-1", "subscribe_message"};
    foldedMessageTitles_ = {kRepliesTitle, kPrivateTitle};
    tableView_->reloadData();
}

// Both answers of the server are ignored: the store is marked separately, without waiting for this
// call to succeed.
void KibMessageViewController::updateUnReadedMessage(const std::string& messageId) {
    KibHTTPEngine::sharedEngine()->updateMessageReadedWithMessageId(
        messageId, [](const nlohmann::json&) {}, [](const OrvRequestError&) {});
}

// The class section exists only while there are classes. tableView_commitEditingStyle relies on
// this when it removes the whole section along with the last row.
long KibMessageViewController::numberOfSectionsInTableView(platform::TableView&) {
    return messages_.empty() ? 1 : 2;
}

long KibMessageViewController::tableView_numberOfRowsInSection(platform::TableView&, long section) {
    return section == 0 ? 2 : static_cast<long>(messages_.size());
}

std::shared_ptr<platform::TableViewCell> KibMessageViewController::tableView_cellForRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    const auto row = static_cast<std::size_t>(path.row);
    if (path.section == 0) {
        auto cell = std::dynamic_pointer_cast<WyxSubscribeMsgCell>(
            table.dequeueReusableCellWithIdentifier(kFoldedIdentifier));
        if (!cell) {
            const auto objects =
                platform::Nib::loadNibNamed(WyxSubscribeMsgCell::kClassName, nullptr);
            if (!objects.empty())
                cell = std::dynamic_pointer_cast<WyxSubscribeMsgCell>(objects.front());
        }
        // Returns the cell unfilled when the folded lists have no such row, and null when the nib
        // gave no cell of this class.
        if (!cell || row >= foldedMessageTitles_.size()) return cell;
        cell->setTitle(foldedMessageTitles_[row], foldedMessageIcons_[row],
                       static_cast<unsigned long>(foldedMessageCounts_[row]));
        if (row == 1) {
            UIView_Extension::addBorderLine(*cell, 2, platform::Color::colorWithWhite(0.337, 0.2));
        }
        return cell;
    }
    auto cell = std::dynamic_pointer_cast<WyxSubscribeListCell>(
        table.dequeueReusableCellWithIdentifier(WyxSubscribeListCell::kClassName));
    if (cell && row < messages_.size()) cell->setClassMessage(*messages_[row], unreadCounts_[row]);
    return cell;
}

std::optional<double> KibMessageViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    return kRowHeight;
}

std::optional<double> KibMessageViewController::tableView_heightForHeaderInSection(
    platform::TableView&, long) {
    return kNoHeight;
}

std::optional<double> KibMessageViewController::tableView_heightForFooterInSection(
    platform::TableView&, long) {
    return kNoHeight;
}

// The inset and the margins of both table and cell are zeroed so that the separator lines can run
// the full width; margins left on either could still push them in.
void KibMessageViewController::tableView_willDisplayCell(platform::TableView& table,
                                                         platform::TableViewCell& cell,
                                                         platform::IndexPath) {
    table.setSeparatorInset({});
    table.setLayoutMargins({});
    cell.setLayoutMargins({});
}

void KibMessageViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                 platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    auto* navigation = navigationController();
    if (path.section == 0) {
        std::shared_ptr<platform::ViewController> page;
        if (path.row == 0) page = platform::make<KibPostMsgListViewController>();
        if (path.row == 1) page = platform::make<KibAdminMsgListViewController>();
        // The folded rows just open their list. Nothing is marked read here for them.
        if (!page || !navigation) return;
        page->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(page, true);
        return;
    }
    const auto row = static_cast<std::size_t>(path.row);
    if (row >= messages_.size()) return;
    // Holds the message by its own shared pointer, so it outlives a getMessageList that clears
    // messages_ while the page is being opened.
    const auto message = messages_[row];
    openClass(*message);
    // Runs even when openClass pushed nothing, so a class of an unlisted kind is marked read by
    // the tap as well.
    markClassRead(trainIdOf(*message));
}

// The announcements page is built directly and given a copy of the message, apart from the object
// the row shows. The topics page is made by name through the registry and gets the message in its
// wire form as an argument.
void KibMessageViewController::openClass(const KibMessageCustom& message) {
    const auto kind =
        pageForKind(KibMessageReading::textOf(KibMessageReading::extendField(message, "msgType")));
    auto* navigation = navigationController();
    if (kind == ClassPage::None || !navigation) return;
    std::shared_ptr<platform::ViewController> page;
    if (kind == ClassPage::Announcements) {
        auto announce = platform::make<KibAnnounceMsgViewController>();
        announce->setMessage(std::make_shared<KibMessageCustom>(message));
        page = announce;
    } else {
        page = KibPageRegistry::shared().pageWithClassName(
            "KibZoneMsgViewController", {{"message", KibMessageReading::wireFormOf(message)}});
    }
    page->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(page, true);
}

void KibMessageViewController::markClassRead(const std::string& trainId) {
    auto db = KibMessageDatabase::sharedDatabase();
    // Must come before the update: acknowledgeClass asks the store for the unread messages, and
    // once they are marked read there would be none to report.
    acknowledgeClass(trainId);
    db->updateMessageReadedForTrainId(trainId);
}

// Sends one request per unread message, so three unread messages make three calls. A failed store
// read sends nothing, and null entries are passed over.
void KibMessageViewController::acknowledgeClass(const std::string& trainId) {
    auto db = KibMessageDatabase::sharedDatabase();
    if (auto unread = db->getMessageUnReadedForTrainId(trainId)) {
        for (const auto& message : *unread) {
            if (message) updateUnReadedMessage(KibMessageReading::messageIdOf(*message));
        }
    }
}

bool KibMessageViewController::tableView_canEditRowAtIndexPath(platform::TableView&,
                                                               platform::IndexPath path) {
    return path.section == 1;
}

std::optional<std::string>
KibMessageViewController::tableView_titleForDeleteConfirmationButtonForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    return "删除";
}

void KibMessageViewController::tableView_willBeginEditingRowAtIndexPath(platform::TableView&,
                                                                        platform::IndexPath path) {
    const auto row = static_cast<std::size_t>(path.row);
    // Cleared first, so that a swipe on another row can't leave the class of an earlier swipe
    // behind.
    swipedTrainId_.reset();
    if (path.section == 1 && row < messages_.size()) swipedTrainId_ = trainIdOf(*messages_[row]);
}

void KibMessageViewController::tableView_commitEditingStyle(
    platform::TableView& table, platform::TableViewCellEditingStyle style, platform::IndexPath) {
    // Taken and cleared whatever the style, so a second commit without a new swipe has no class to
    // act on.
    const auto trainId = std::exchange(swipedTrainId_, std::nullopt);
    if (style != platform::TableViewCellEditingStyle::Delete || !trainId) return;
    const auto found = std::find_if(messages_.begin(), messages_.end(), [&](const auto& message) {
        return trainIdOf(*message) == *trainId;
    });
    // The class's row is gone already: nothing of it to delete.
    if (found == messages_.end()) return;
    // Worked out before the erase, which invalidates the iterator. It is the row's present place,
    // not the one it had when swiped.
    const auto row = static_cast<long>(found - messages_.begin());
    // Before the deletion, because the unread messages are looked up in the store and would be
    // gone afterwards.
    acknowledgeClass(*trainId);
    if (!KibMessageDatabase::sharedDatabase()->deleteTrainMessagesWithTrainId(*trainId)) return;
    messages_.erase(found);
    unreadCounts_.erase(unreadCounts_.begin() + row);
    // KibZoneMsgViewController checks this flag when it opens a class: once it is off, the topics
    // are fetched from the server again instead of being shown from the store.
    UserDefault::sharedUser()->setTrain(*trainId, false);
    // The table change has to match the new counts. With two classes, deleting one leaves two
    // sections and removes a row; deleting the last takes numberOfSectionsInTableView from 2 to 1,
    // so section 1 goes as a whole.
    if (messages_.empty()) {
        table.deleteSections({1}, platform::TableViewRowAnimation::Automatic);
    } else {
        table.deleteRowsAtIndexPaths({{1, row}}, platform::TableViewRowAnimation::Automatic);
    }
}
