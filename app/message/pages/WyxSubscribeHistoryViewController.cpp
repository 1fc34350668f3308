/*
 * Lists an account's published articles page by page and keeps their rows in step with praise,
 * collecting and comments. viewDidLoad() creates historyPage_, getArticles() sends it with the
 * request, and showReply() passes the answer to WyxListPaging together with subscriptions_, the
 * list the rows are drawn from. Actions on a row hold on to the article object instead of its row
 * number. When an action changes the article, reloadArticle() looks up where that object is now
 * and redraws that row.
 */
#include "app/message/pages/WyxSubscribeHistoryViewController.h"

#include <algorithm>

#include "app/framework/KibPageRegistry.h"
#include "app/framework/list/WyxTemplateTableView.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibPage.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/message/cells/WyxSubscribeArticleCell.h"
#include "app/message/model/WyxSubscription.h"
#include "app/message/model/WyxSubscriptions.h"
#include "app/message/pages/WyxListPaging.h"
#include "app/message/pages/WyxSubscribeCommentListController.h"
#include "app/message/pages/WyxSubscribeDetailViewController.h"
#include "platform/foundation/Json.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"

namespace {

std::string subscribeHistoryPageText(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

// One more comment on the article.
void addComment(WyxSubscription& article) {
    // A count that cannot be read as an integer is taken as 0, so the first comment gives 1, while
    // a count of 4 becomes 5.
    article.setReviewCount(platform::Json::integer(article.reviewCount()).value_or(0) + 1);
}

}  // namespace

void WyxSubscribeHistoryViewController::viewDidLoad() {
    // The base goes first because the lines below use tableView_ without a null check.
    WyxSubscribeContentViewController::viewDidLoad();
    // Has to exist before the refresh controls do: their getter dereferences it, and getArticles()
    // returns at once without it.
    historyPage_ = WyxListPaging::firstPage(kHistoryPageSize);
    auto frame = tableView_->frame();
    // Stretches the table from its own top to the bottom of the view. With a view 600 high and a
    // table starting at 64, the height becomes 536.
    frame.size.height = view()->bounds().height() - frame.origin.y;
    tableView_->setFrame(frame);
    // The paging state is reached through a function, not handed over once, because clearRows()
    // puts a new object into historyPage_.
    WyxListPaging::addRefreshControls(
        *tableView_, this, [this]() -> KibPage& { return *historyPage_; },
        [this] { getArticles(); });
    navigationItem().setRightBarButtonItem(nullptr);
}

void WyxSubscribeHistoryViewController::getArticles() {
    if (!subscription_ || !historyPage_) return;
    // The answer can arrive after the page is gone, so both callbacks hold it weakly and then do
    // nothing.
    platform::WeakRef<WyxSubscribeHistoryViewController> weakSelf(this);
    pageRequests().keep(KibHTTPEngine::sharedEngine()->subscribe_requestHistoryWithSubscribeId(
        subscribeHistoryPageText(subscription_->subscribeId()), historyPage_,
        [weakSelf](const std::shared_ptr<WyxSubscriptions>& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            // A null reply is handled as an empty list with no page data, so it takes the same
            // path as a real answer.
            self->showReply(
                reply ? reply->articleList().value_or(Subscriptions{}) : Subscriptions{},
                reply ? reply->page() : nullptr, *self->historyPage_);
        },
        [weakSelf](const OrvRequestError&) {
            if (auto self = weakSelf.lock()) self->requestFailed();
        }));
}

void WyxSubscribeHistoryViewController::showReply(const Subscriptions& articles,
                                                  const std::shared_ptr<KibPage>& replyPage,
                                                  KibPage& next) {
    // subscriptions_ goes in as the list to update. The paging state is a parameter, so a deriving
    // list can pass its own.
    WyxListPaging::showReply(*this, *tableView_, subscriptions_, articles, next, replyPage);
}

void WyxSubscribeHistoryViewController::requestFailed() {
    // The refresh controls are dealt with before the error view appears. historyPage_ is not
    // touched here, and loadDataAgain() asks again through getArticles().
    WyxListPaging::failed(*tableView_);
    showNetworkErrorView();
}

std::shared_ptr<platform::TableViewCell>
WyxSubscribeHistoryViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                                   platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<WyxSubscribeArticleCell>(
        table.dequeueReusableCellWithIdentifier(WyxSubscribeArticleCell::kClassName));
    // The cast gives null when the table has no cell or one of another type, and that null is
    // returned as it is.
    if (!cell) return cell;
    cell->switchToHistoryStyle();
    // at() throws std::out_of_range for a row past the end, so the table's row count must match
    // subscriptions_.
    cell->setSubscription(subscriptions_.at(static_cast<std::size_t>(path.row)));
    cell->setIndexPath(path);
    platform::WeakRef<WyxSubscribeHistoryViewController> weakSelf(this);
    // The cell passes its path at the time of the tap. The page is captured weakly because it owns
    // the table that holds the cells, and a strong capture would form a cycle. An index other than
    // 0, 1 or 2 does nothing.
    cell->setSocialViewClicked([weakSelf](long long index, platform::IndexPath at) {
        auto self = weakSelf.lock();
        if (!self) return;
        if (index == 0) self->handlePraiseWithIndexPath(at);
        if (index == 1) self->openComments(at);
        if (index == 2) self->handleCollectWithIndexPath(at);
    });
    return cell;
}

std::optional<double> WyxSubscribeHistoryViewController::tableView_heightForRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    return WyxSubscribeArticleCell::heightFor(
        *subscriptions_.at(static_cast<std::size_t>(path.row)), table.bounds().width(), true);
}

void WyxSubscribeHistoryViewController::reloadArticle(
    const std::shared_ptr<WyxSubscription>& article) {
    // Compares pointers, not article ids. If a refresh has replaced the object with a new one for
    // the same article, nothing is found and no row is redrawn.
    const auto at = std::find(subscriptions_.begin(), subscriptions_.end(), article);
    if (at == subscriptions_.end()) return;
    // The rows are in section 0 and the offset in the list is the row: an article found at offset
    // 3 reloads {0, 3}.
    tableView_->reloadRowsAtIndexPaths({{0, static_cast<long>(at - subscriptions_.begin())}},
                                       platform::TableViewRowAnimation::None);
}

void WyxSubscribeHistoryViewController::toggle(WyxArticleSocialActions::Kind kind,
                                               platform::IndexPath path) {
    // The cast turns a negative row into a huge number, so the one comparison below rejects both
    // ends.
    const auto row = static_cast<std::size_t>(path.row);
    if (row >= subscriptions_.size()) return;
    platform::WeakRef<WyxSubscribeHistoryViewController> weakSelf(this);
    actions_.toggle(kind, subscriptions_[row],
                    [weakSelf](const std::shared_ptr<WyxSubscription>& article, bool taken, bool) {
                        auto self = weakSelf.lock();
                        // The row is redrawn only when the change was taken. The article comes
                        // from the callback, so a list that moved meanwhile does no harm.
                        if (self && taken) self->reloadArticle(article);
                    });
}

void WyxSubscribeHistoryViewController::handlePraiseWithIndexPath(platform::IndexPath path) {
    toggle(WyxArticleSocialActions::Kind::Praise, path);
}

void WyxSubscribeHistoryViewController::handleCollectWithIndexPath(platform::IndexPath path) {
    toggle(WyxArticleSocialActions::Kind::Collect, path);
}

void WyxSubscribeHistoryViewController::openComments(platform::IndexPath path) {
    const auto row = static_cast<std::size_t>(path.row);
    auto* navigation = navigationController();
    if (row >= subscriptions_.size() || !navigation) return;
    auto article = subscriptions_[row];
    auto list = platform::make<WyxSubscribeCommentListController>();
    platform::WeakRef<WyxSubscribeHistoryViewController> weakSelf(this);
    // The callback owns the article, so the comment is counted even if this page is gone or the
    // article has left the list. Only the redraw needs the page.
    list->setCommented([weakSelf, article] {
        addComment(*article);
        if (auto self = weakSelf.lock()) self->reloadArticle(article);
    });
    list->setArticleId(subscribeHistoryPageText(article->articleId()));
    navigation->pushViewController(list, true);
}

void WyxSubscribeHistoryViewController::openArticle(const std::string& articleId,
                                                    platform::IndexPath path) {
    const auto row = static_cast<std::size_t>(path.row);
    if (row >= subscriptions_.size()) return;
    auto article = subscriptions_[row];
    auto page = platform::make<WyxSubscribeDetailViewController>();
    page->setIndexPath(path);
    platform::WeakRef<WyxSubscribeHistoryViewController> weakSelf(this);
    // The row's article changes, found again when the row is reloaded.
    page->setPraise([weakSelf, article](platform::IndexPath, bool praised) {
        // The flag and the count change together so that the row shows them in agreement: praise
        // on a count of 7 gives 8, and taking it back gives 7 again.
        article->setVoted(praised);
        const auto count = platform::Json::integer(article->voteCount()).value_or(0);
        article->setVoteCount(praised ? count + 1 : count - 1);
        if (auto self = weakSelf.lock()) self->reloadArticle(article);
    });
    page->setComment([weakSelf, article](platform::IndexPath) {
        addComment(*article);
        if (auto self = weakSelf.lock()) self->reloadArticle(article);
    });
    // Set after the path and the callbacks, so they are in place for whatever the id sets off.
    page->setArticleId(articleId);
    pushHidingBar(page);
}

void WyxSubscribeHistoryViewController::clearRows() {
    WyxSubscribeContentViewController::clearRows();
    // Paging starts over along with the emptied list; with the old state the next request would
    // continue from the middle.
    historyPage_ = WyxListPaging::firstPage(kHistoryPageSize);
    // A footer that has reached the last page stays in its "no more data" state until it is reset.
    // It is null when no footer has been added.
    if (const auto& footer = tableView_->mj_footer()) footer->resetNoMoreData();
}
