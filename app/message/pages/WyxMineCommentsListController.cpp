/*
 * Builds the table and the paging state that the concrete comment lists fill. initData makes the
 * page record, initView the table with its refresh controls, and viewDidLoad sends the first
 * request through the virtual requestComments, which the refresh controls call as well. A derived
 * list passes failureHandler along with each request to bring the table out of its loading state.
 */
#include "app/message/pages/WyxMineCommentsListController.h"

#include <utility>

#include "app/framework/list/WyxTemplateTableView.h"
#include "app/gateway/model/KibPage.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/session/extensions/UITableView_Category.h"
#include "platform/ui/Color.h"
#include "platform/ui/StatusOverlay.h"

WyxMineCommentsListController::WyxMineCommentsListController(std::string cellName,
                                                             double estimatedRowHeight)
    : cellName_(std::move(cellName)), estimatedRowHeight_(estimatedRowHeight) {}

WyxMineCommentsListController::~WyxMineCommentsListController() = default;

void WyxMineCommentsListController::initData() {
    page_ = WyxListPaging::firstPage(kPageSize);
}

void WyxMineCommentsListController::initView() {
    tableView_ = std::make_shared<WyxTemplateTableView>(view()->bounds(),
                                                        platform::TableViewStyle::Plain, this);
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
    tableView_->setBackgroundColor(platform::Color::clearColor());
    tableView_->setEstimatedRowHeight(estimatedRowHeight_);
    UITableView_Category::registerNib(*tableView_, cellName_);
    // The first callback reads page_ each time it runs, so initData must have set it before a
    // refresh starts, and a record replaced later is picked up without wiring the controls again.
    WyxListPaging::addRefreshControls(
        *tableView_, this, [this]() -> KibPage& { return *page_; }, [this] { requestComments(); });
    view()->addSubview(tableView_);
}

void WyxMineCommentsListController::viewDidLoad() {
    WyxTemplateViewController::viewDidLoad();
    requestComments();
}

std::optional<double> WyxMineCommentsListController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    // The cell's own layout decides the height; the estimate given in initView stands in until a
    // row is measured.
    return platform::TableView::kAutomaticDimension;
}

platform::TableView& WyxMineCommentsListController::table() const {
    return *tableView_;
}

std::function<void(const OrvRequestError&)> WyxMineCommentsListController::failureHandler() {
    platform::WeakRef<WyxMineCommentsListController> weakSelf(this);
    // The handler holds the page weakly, so a request does not keep the page alive, and a failure
    // that arrives after the page is gone shows no message.
    return [weakSelf](const OrvRequestError& error) {
        auto self = weakSelf.lock();
        if (!self) return;
        WyxListPaging::failed(*self->tableView_);
        platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
        self->showNetworkErrorView();
    };
}
