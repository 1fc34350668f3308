/*
 * Feeds the inherited article table with pages of collected articles. setType and the table's
 * refresh controls both lead to getArticles, which sends articlePage_ to the engine and hands the
 * reply's rows and page to the inherited showReply, so one page record serves the first request
 * and the later ones.
 */
#include "app/message/pages/WyxMineArticleViewController.h"

#include <variant>

#include "app/framework/list/WyxTemplateTableView.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibPage.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/message/model/WyxSubscriptions.h"
#include "app/message/pages/WyxListPaging.h"
#include "platform/ui/StatusOverlay.h"

void WyxMineArticleViewController::viewDidLoad() {
    WyxSubscribeHistoryViewController::viewDidLoad();
    articlePage_ = WyxListPaging::firstPage(kArticlePageSize);
    WyxListPaging::addRefreshControls(
        *tableView_, this, [this]() -> KibPage& { return *articlePage_; },
        [this] { getArticles(); });
}

void WyxMineArticleViewController::setType(unsigned long type) {
    type_ = type;
    typed_ = true;
    getArticles();
}

void WyxMineArticleViewController::getArticles() {
    // Three things must hold: a type was set, it is kCollected (1), and viewDidLoad has made the
    // page record. setType(2), for example, stores the type but sends nothing.
    if (!typed_ || type_ != kCollected || !articlePage_) return;
    platform::WeakRef<WyxMineArticleViewController> weakSelf(this);
    pageRequests().keep(KibHTTPEngine::sharedEngine()->subscribe_getMyCollectTopicOrArticleWithType(
        "article", articlePage_,
        [weakSelf](const KibHTTPEngine::MyCollected& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            const auto* page = std::get_if<std::shared_ptr<WyxSubscriptions>>(&reply);
            // A reply holding another alternative of the variant, or a null pointer, still goes to
            // showReply, as no rows and no page.
            const auto& articles = page && *page ? (*page)->articleList() : std::nullopt;
            self->showReply(articles.value_or(Subscriptions{}),
                            page && *page ? (*page)->page() : nullptr, *self->articlePage_);
        },
        [weakSelf](const OrvRequestError& error) {
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
            if (auto self = weakSelf.lock()) self->requestFailed();
        }));
}
