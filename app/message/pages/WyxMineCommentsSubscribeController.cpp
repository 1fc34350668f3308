#include "app/message/pages/WyxMineCommentsSubscribeController.h"

#include <variant>

#include "app/framework/KibPageRegistry.h"
#include "app/framework/list/WyxTemplateTableView.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibPage.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/message/cells/WyxArticleMyCommentCell.h"
#include "app/message/model/WyxArticleMyComments.h"
#include "app/message/pages/WyxListPaging.h"
#include "app/message/pages/WyxSubscribeDetailViewController.h"
#include "app/session/extensions/UITableView_Category.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshAutoNormalFooter.h"
#include "platform/ui/RefreshNormalHeader.h"
#include "platform/ui/StatusOverlay.h"

void WyxMineCommentsSubscribeController::initData() {
    page_ = WyxListPaging::firstPage(kPageSize);
    comments_.clear();
}

void WyxMineCommentsSubscribeController::initView() {
    tableView_ = std::make_shared<WyxTemplateTableView>(view()->bounds(),
                                                        platform::TableViewStyle::Plain, this);
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
    tableView_->setBackgroundColor(platform::Color::clearColor());
    tableView_->setEstimatedRowHeight(kEstimatedRowHeight);
    UITableView_Category::registerNib(*tableView_, WyxArticleMyCommentCell::kClassName);
    platform::WeakRef<WyxMineCommentsSubscribeController> weakSelf(this);
    tableView_->setMj_header(platform::RefreshNormalHeader::headerWithRefreshingBlock([weakSelf] {
        auto self = weakSelf.lock();
        if (!self) return;
        WyxListPaging::restart(*self->page_);
        self->getSubscribeArticleComments();
    }));
    tableView_->setMj_footer(
        platform::RefreshAutoNormalFooter::footerWithRefreshingBlock([weakSelf] {
            if (auto self = weakSelf.lock()) self->getSubscribeArticleComments();
        }));
    view()->addSubview(tableView_);
}

void WyxMineCommentsSubscribeController::viewDidLoad() {
    WyxTemplateViewController::viewDidLoad();
    getSubscribeArticleComments();
}

void WyxMineCommentsSubscribeController::getSubscribeArticleComments() {
    if (!page_ || !tableView_) return;
    platform::WeakRef<WyxMineCommentsSubscribeController> weakSelf(this);
    KibHTTPEngine::sharedEngine()->subscribe_getMyCommentTopicOrArticleWithType(
        std::string(kArticleType), page_,
        [weakSelf](const KibHTTPEngine::MyCommented& reply) {
            auto self = weakSelf.lock();
            if (!self) return;
            const auto* got = std::get_if<std::shared_ptr<WyxArticleMyComments>>(&reply);
            const auto& mine = got ? *got : nullptr;
            WyxListPaging::showReply(*self, *self->tableView_, self->comments_,
                                     mine ? mine->items().value_or(Comments{}) : Comments{},
                                     *self->page_, mine ? mine->page() : nullptr);
        },
        [weakSelf](const OrvRequestError& error) {
            auto self = weakSelf.lock();
            if (!self) return;
            WyxListPaging::failed(*self->tableView_);
            platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
            self->showNetworkErrorView();
        });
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
    if (cell && row < comments_.size()) cell->setComment(comments_[row]);
    return cell;
}

std::optional<double> WyxMineCommentsSubscribeController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    return platform::TableView::kAutomaticDimension;
}

void WyxMineCommentsSubscribeController::tableView_didSelectRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    const auto row = static_cast<std::size_t>(path.row);
    auto* navigation = navigationController();
    if (row >= comments_.size() || !navigation) return;
    auto page = platform::make<WyxSubscribeDetailViewController>();
    if (auto id = platform::Json::text(comments_[row]->articleId())) page->setArticleId(*id);
    page->setIndexPath(path);
    navigation->pushViewController(page, true);
}
