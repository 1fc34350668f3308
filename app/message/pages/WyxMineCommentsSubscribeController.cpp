/*
 * Supplies the server call and the rows for the list of the user's article comments. The base
 * class decides when to ask, through requestComments; the reply is unpacked here and goes back to
 * the base's showReply, which updates comments_. The table methods then read their rows from
 * comments_, and a tap pushes the detail page for the article of that comment.
 */
#include "app/message/pages/WyxMineCommentsSubscribeController.h"

#include <variant>

#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibPage.h"
#include "app/message/cells/WyxArticleMyCommentCell.h"
#include "app/message/model/WyxArticleMyComments.h"
#include "app/message/pages/WyxSubscribeDetailViewController.h"
#include "platform/foundation/Json.h"
#include "platform/ui/NavigationController.h"

WyxMineCommentsSubscribeController::WyxMineCommentsSubscribeController()
    : WyxMineCommentsListController(WyxArticleMyCommentCell::kClassName, kEstimatedRowHeight) {}

void WyxMineCommentsSubscribeController::initData() {
    WyxMineCommentsListController::initData();
    // The rows go together with the old page record, since the new record starts again at the
    // first page.
    comments_.clear();
}

void WyxMineCommentsSubscribeController::getSubscribeArticleComments() {
    if (!canRequest()) return;
    platform::WeakRef<WyxMineCommentsSubscribeController> weakSelf(this);
    pageRequests().keep(KibHTTPEngine::sharedEngine()->subscribe_getMyCommentTopicOrArticleWithType(
        std::string(kArticleType), page(),
        [weakSelf](const KibHTTPEngine::MyCommented& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            const auto* got = std::get_if<std::shared_ptr<WyxArticleMyComments>>(&reply);
            // Another alternative in the variant gives null here, which the next call turns into
            // an empty row list and a null page, so the paging code still hears of the reply.
            const auto& mine = got ? *got : nullptr;
            self->showReply(self->comments_, mine ? mine->items().value_or(Comments{}) : Comments{},
                            mine ? mine->page() : nullptr);
        },
        failureHandler()));
}

long WyxMineCommentsSubscribeController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                         long) {
    return static_cast<long>(comments_.size());
}

std::shared_ptr<platform::TableViewCell>
WyxMineCommentsSubscribeController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                                    platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<WyxArticleMyCommentCell>(
        table.dequeueReusableCellWithIdentifier(WyxArticleMyCommentCell::kClassName));
    const auto row = static_cast<std::size_t>(path.row);
    // A row beyond the list leaves the dequeued cell unfilled instead of reading past the end of
    // comments_. If the cast fails, the null cell is returned as it is.
    if (cell && row < comments_.size()) cell->setComment(comments_[row]);
    return cell;
}

void WyxMineCommentsSubscribeController::tableView_didSelectRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    const auto row = static_cast<std::size_t>(path.row);
    auto* navigation = navigationController();
    // The bounds are checked before comments_[row] is read below, and without a navigation
    // controller no detail page is made.
    if (row >= comments_.size() || !navigation) return;
    auto page = platform::make<WyxSubscribeDetailViewController>();
    // An article id with no text form is left unset, and the detail page is pushed all the same.
    if (auto id = platform::Json::text(comments_[row]->articleId())) page->setArticleId(*id);
    page->setIndexPath(path);
    navigation->pushViewController(page, true);
}
