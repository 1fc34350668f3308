/*
 * Loads the user's subscriptions and shows them in section 1, below the fixed row of section 0.
 * Each cycle of the base class ends in continueGetMsgList, which resets the retry count and
 * requests the list. A reply replaces subscriptions_, has the database work out the unread counts
 * and reloads the table; a failure goes through subscriptionsFailed, which may send the request
 * again. Opening a row also marks that subscription as read.
 */
#include "app/message/pages/WyxRevMessagesHomeViewController.h"

#include "app/framework/KibPageRegistry.h"
#include "app/framework/list/WyxTemplateTableView.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/message/KibMessageDatabase.h"
#include "app/message/cells/WyxSubscribeListCell.h"
#include "app/message/model/WyxSubscription.h"
#include "app/message/pages/KibMessageReading.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TableView.h"

void WyxRevMessagesHomeViewController::continueGetMsgList() {
    readUnreadCountExceptSubscription();
    // Each cycle gets its full set of retries. Without the reset, a count left at 3 by an earlier
    // run of failures would make the next failure final at once.
    retryCount_ = 0;
    requestSubcriptions();
}

void WyxRevMessagesHomeViewController::requestSubcriptions() {
    platform::WeakRef<WyxRevMessagesHomeViewController> weakSelf(this);
    pageRequests().keep(
        KibHTTPEngine::sharedEngine()->subscribe_requestSubscriptionListWithCompletionBlock(
            [weakSelf](const KibHTTPEngine::Subscriptions& subscriptions) {
                auto self = weakSelf.lock();
                if (!self) return;
                // The old rows stay until a reply is here, so a failed request leaves the list as
                // it was. Null entries are dropped, which lets the rest of the code dereference
                // the rows unchecked.
                self->subscriptions_.clear();
                for (const auto& subscription : subscriptions) {
                    if (subscription) self->subscriptions_.push_back(subscription);
                }
                // The counts are fetched before the reload so that the cells are filled after the
                // database has been asked. An empty list needs no query but is still reloaded, to
                // remove the old rows.
                if (!self->subscriptions_.empty()) self->getUnreadNums();
                self->tableView_->reloadData();
            },
            [weakSelf](const OrvRequestError& error) {
                if (auto self = weakSelf.lock()) self->subscriptionsFailed(error);
            }));
}

void WyxRevMessagesHomeViewController::subscriptionsFailed(const OrvRequestError& error) {
    // With kRetries at 3, failures one to three find counts 0, 1 and 2 and ask again at once, with
    // no delay; the fourth finds 3 and falls through to the message.
    if (retryCount_ < kRetries) {
        ++retryCount_;
        requestSubcriptions();
        return;
    }
    platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
}

void WyxRevMessagesHomeViewController::getUnreadNums() {
    KibMessageDatabase::sharedDatabase()->subscribe_getUnreadCountForSubscriptions(subscriptions_);
}

void WyxRevMessagesHomeViewController::updateUnreadSubscriptionToReaded(
    const WyxSubscription& subscription) {
    // With nothing unread there is nothing to mark, so the call is left out.
    if (subscription.unreadNum() == 0) return;
    KibMessageReading::readSubscription(KibMessageReading::textOf(subscription.subscribeId()));
}

long WyxRevMessagesHomeViewController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                       long section) {
    return section == 0 ? 1 : secondSectionRows();
}

std::shared_ptr<platform::TableViewCell>
WyxRevMessagesHomeViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                                  platform::IndexPath path) {
    if (path.section == 0) return ownRowCell(table);
    auto cell = std::dynamic_pointer_cast<WyxSubscribeListCell>(
        table.dequeueReusableCellWithIdentifier(WyxSubscribeListCell::kClassName));
    const auto row = static_cast<std::size_t>(path.row);
    if (cell && row < subscriptions_.size()) cell->setSubscription(subscriptions_[row]);
    return cell;
}

void WyxRevMessagesHomeViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                         platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    if (path.section == 0) {
        openOwnMessages();
        return;
    }
    const auto row = static_cast<std::size_t>(path.row);
    if (row >= subscriptions_.size()) return;
    // The pointer is copied, not referenced, so the subscription stays alive to the end of the
    // method even if subscriptions_ is refilled meanwhile.
    const auto subscription = subscriptions_[row];
    auto page = KibPageRegistry::shared().pageWithClassName(
        "WyxSubscribeContentViewController",
        {{"subscription", KibMessageReading::wireFormOf(*subscription)}});
    page->setHidesBottomBarWhenPushed(true);
    if (auto* navigation = navigationController()) navigation->pushViewController(page, true);
    // Marking comes after the wire form was made, so the opened page receives the subscription as
    // it stood before. It also runs when there is no navigation controller.
    updateUnreadSubscriptionToReaded(*subscription);
}
