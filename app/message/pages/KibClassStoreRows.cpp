/*
 * Moves stored messages page by page into rows the owner keeps, reached through three callbacks.
 * showFromTop starts over at page 0 and loadOlder advances page_, and both rely on readPage to
 * insert rows and on the table to be reloaded afterwards.
 */
#include "app/message/pages/KibClassStoreRows.h"

#include <algorithm>

#include "app/framework/list/PullingRefreshTableView.h"
#include "app/message/KibMessageDatabase.h"
#include "app/session/UserDefault.h"

void KibClassStoreRows::showFromTop(const std::string& trainId) {
    rows_.clear();
    page_ = 0;
    readPage(trainId);
    if (table_) table_->reloadData();
    scrollToLastRow();
}

void KibClassStoreRows::storeThenShow(const std::vector<std::shared_ptr<KibMessageCustom>>& board,
                                      const std::string& trainId) {
    // Returns before the class is marked, so an empty board is requested again at the next
    // opening.
    if (board.empty()) return showFromTop(trainId);
    const auto userId = UserDefault::sharedUser()->userId().value_or("");
    KibMessageDatabase::sharedDatabase()->insertMessagesForUserInBackground(
        board, userId, [this, alive = std::weak_ptr<int>(lifetime_), userId, trainId](bool stored) {
            // Another user may have signed in during the write, and the mark must not land on that
            // account.
            if (stored && UserDefault::sharedUser()->userId() == userId)
                UserDefault::sharedUser()->setTrain(trainId, true);
            if (alive.lock()) showFromTop(trainId);
        });
}

void KibClassStoreRows::readPage(const std::string& trainId) {
    const auto rows =
        KibMessageDatabase::sharedDatabase()->getTrainTopicMessageWithTrainId(trainId, page_);
    const std::size_t count = rows ? rows->size() : 0;
    // Ten rows leave the list open, nine end it, and a failed read counts as zero and ends it too.
    if (table_) table_->setReachedTheEnd(count < static_cast<std::size_t>(kPageSize));
    if (!rows) return;
    for (const auto& row : *rows) {
        if (row) rows_.insertOnTop(row);
    }
}

void KibClassStoreRows::loadOlder(const std::string& trainId) {
    if (!table_) return;
    const double before = table_->contentSize().height;
    ++page_;
    readPage(trainId);
    table_->reloadData();
    if (before != 0) {
        // Growth from 500 to 1300 gives an offset of 800, the height added above.
        table_->tableViewDidFinishedLoadingWithOffset(
            std::max(table_->contentSize().height - before, 0.0));
        return;
    }
    table_->tableViewDidFinishedLoading();
    scrollToLastRow();
}

void KibClassStoreRows::scrollToLastRow() {
    const auto count = rows_.count();
    if (!table_ || count == 0) return;
    table_->scrollToRowAtIndexPath({0, static_cast<long>(count) - 1},
                                   platform::TableViewScrollPosition::Bottom, false);
}
