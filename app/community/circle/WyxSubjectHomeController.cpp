/*
 * Lists the circle's subjects page by page and opens the sub-circle of the one tapped. The first
 * request waits for the first appearance instead of being sent as the view loads; later ones come
 * from pulling down, loading more or loadDataAgain. They all go through requestSubjects, which
 * asks for the page the paging stands at, and answers reach the table by way of subjectsArrived.
 * The page is meant to sit in a tab bar controller, as its back button switches tabs.
 */
#include "app/community/circle/WyxSubjectHomeController.h"

#include "app/community/ZoneHTTPEngine.h"
#include "app/community/ZoneMenuManager.h"
#include "app/community/circle/views/WyxCircleSubjectCell.h"
#include "app/community/model/WyxCircleHomeModel.h"
#include "app/community/model/WyxSubjects.h"
#include "app/framework/base/TemplateStatusViews.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/session/extensions/UITableView_Category.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"

WyxSubjectHomeController::~WyxSubjectHomeController() {
    if (subjectsReq_) subjectsReq_->cancel();
}

void WyxSubjectHomeController::viewDidLoad() {
    RootTemplateViewController::viewDidLoad();
    const auto screen = platform::Screen::mainScreen().bounds();
    tableView_ = std::make_shared<PullingRefreshTableView>(
        platform::Rect(0, 0, screen.width(), screen.height() - 64), platform::TableViewStyle::Plain,
        PullingRefreshTableView::kTypeRefreshAndLoadMore,
        platform::WeakRef<PullingRefreshTableViewDelegate>(this));
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    tableView_->setBackgroundColor(TemplateStatusViews::pageBackground());
    // An empty footer keeps a plain table from drawing separator lines for blank rows below the
    // last subject.
    tableView_->setTableFooterView(std::make_shared<platform::View>());
    UITableView_Category::registerNib(*tableView_, WyxCircleSubjectCell::kClassName);
    view()->addSubview(tableView_);
    // The table must already be in the view here, because constraints between two views need a
    // common ancestor. From then on its size follows the view's edges, not the frame it was made
    // with.
    tableView_->mas_makeConstraints(
        [this](platform::ConstraintMaker& make) { make.edges().equalTo(view()); });
    isFirstLoad_ = true;
}

void WyxSubjectHomeController::viewWillAppear(bool animated) {
    RootTemplateViewController::viewWillAppear(animated);
    // Only the first appearance loads; coming back from a sub-circle or another tab keeps the rows
    // and the page number as they were.
    if (!isFirstLoad_) return;
    isFirstLoad_ = false;
    requestSubjects();
}

void WyxSubjectHomeController::requestSubjects() {
    auto menu = ZoneMenuManager::shared();
    platform::WeakRef<WyxSubjectHomeController> weak(this);
    // Fixed at the time of the request, so that the answer is judged by the page it was asked for
    // even if a pull-down has reset the paging since.
    const long long asked = paging_.currentPage();
    subjectsReq_ = ZoneHTTPEngine::sharedEngine()->rev_requestSubjectsWithCircleId(
        menu->circleId(), menu->categoryId(), paging_.page(),
        [weak, asked](const std::shared_ptr<WyxSubjects>& answer) {
            if (auto page = weak.lock()) page->subjectsArrived(answer, asked);
        },
        [weak](const OrvRequestError&) {
            if (auto page = weak.lock()) WyxCirclePaging::fail(*page, *page->tableView_);
        });
}

void WyxSubjectHomeController::subjectsArrived(const std::shared_ptr<WyxSubjects>& answer,
                                               long long askedPage) {
    // The refreshing state is read here and cleared by finish, so the order matters. The first
    // load never sets that state, yet its answer still replaces the list because the asked page is
    // 1.
    const bool atEnd =
        paging_.take(subjects_, answer ? answer->subjects() : WyxSubjects::HomeModels{},
                     answer ? answer->page() : nullptr, tableView_->isRefreshing(), askedPage);
    WyxCirclePaging::finish(*this, *tableView_, subjects_.empty(), kEmptyText, atEnd);
}

void WyxSubjectHomeController::loadDataAgain() {
    // Starts over from page 1, so the answer replaces all rows, even when it was a later page that
    // failed.
    paging_.restart();
    requestSubjects();
}

void WyxSubjectHomeController::didBackButtonClicked() {
    // Back means the first tab, not popping a page; without a tab bar controller the button does
    // nothing.
    if (auto* tabs = tabBarController()) tabs->setSelectedIndex(0);
}

long WyxSubjectHomeController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(subjects_.size());
}

std::shared_ptr<platform::TableViewCell> WyxSubjectHomeController::tableView_cellForRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<WyxCircleSubjectCell>(
        table.dequeueReusableCellWithIdentifier(WyxCircleSubjectCell::kClassName, path));
    // A row outside the list gives back the dequeued cell without a model set.
    if (cell && path.row >= 0 && path.row < static_cast<long>(subjects_.size()))
        cell->setModel(subjects_[static_cast<std::size_t>(path.row)]);
    return cell;
}

std::optional<double> WyxSubjectHomeController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    return kRowHeight;
}

void WyxSubjectHomeController::tableView_willDisplayCell(platform::TableView& table,
                                                         platform::TableViewCell& cell,
                                                         platform::IndexPath) {
    // Table and cell get the same left inset, because in UIKit a cell's own layout margins also
    // affect where its separator begins.
    const platform::EdgeInsets inset(0, kRowInset, 0, 0);
    table.setSeparatorInset(inset);
    table.setLayoutMargins(inset);
    cell.setLayoutMargins(inset);
}

void WyxSubjectHomeController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                 platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    if (path.row < 0 || path.row >= static_cast<long>(subjects_.size())) return;
    const auto& subject = subjects_[static_cast<std::size_t>(path.row)];
    if (!subject) return;
    // The subject's fields are raw JSON values; one that yields no text is passed on as an empty
    // string, and the sub-circle is opened all the same.
    const auto text = [](const nlohmann::json& value) {
        return platform::Json::text(value).value_or("");
    };
    gotoSubCircleWithCircleId(text(subject->trainId()), text(subject->title()),
                              text(subject->forumId()), "");
}

void WyxSubjectHomeController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    // The table's delegate is this page, so the table learns of scrolling for its pull handling
    // only through this call and the one at the end of a drag.
    tableView_->tableViewDidScroll(scrollView);
}

void WyxSubjectHomeController::scrollViewDidEndDragging(platform::ScrollView& scrollView, bool) {
    tableView_->tableViewDidEndDragging(scrollView);
}

bool WyxSubjectHomeController::respondsTo(PullingRefreshTableViewDelegate::Operation) const {
    return true;
}

void WyxSubjectHomeController::pullingTableViewDidStartRefreshing(PullingRefreshTableView&) {
    // Without the restart a pull-down after two loaded pages would ask for page 3 and, as the
    // table is refreshing, replace the whole list with it.
    paging_.restart();
    requestSubjects();
}

void WyxSubjectHomeController::pullingTableViewDidStartLoading(PullingRefreshTableView&) {
    // The paging already stands one past the last answered page, so asking again is enough to get
    // the next one.
    requestSubjects();
}

std::optional<double> WyxSubjectHomeController::pullingTableViewRefreshingFinishedDate() {
    // The time of the call itself, not a stored time of the last answer.
    return platform::RunLoop::main().now();
}
