/*
 * Shows the list of joined communities or circles and keeps it in step with the server. Setting
 * the type, pulling the list down and reloading after an error all lead to the same request, whose
 * answer replaces the whole array and reloads the table. The table's callbacks read only that
 * array, which has no value until the first answer. The page is data source, table delegate and
 * pull-to-refresh delegate at once, so it has to pass scroll events back to the table itself.
 */
#include "app/framework/circles/KibJoinedCicleViewController.h"

#include "app/community/ZoneHTTPEngine.h"
#include "app/community/model/ZoneCircle.h"
#include "app/framework/circles/KibHomeJoinedCircleCell.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/session/extensions/UITableView_Category.h"
#include "platform/foundation/Json.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"

using platform::Rect;

namespace {
constexpr double kSignupButtonSize = 40;
constexpr double kSignupImageShift = 20;
}  // namespace

void KibJoinedCicleViewController::viewDidLoad() {
    RootTemplateViewController::viewDidLoad();
    initNavigationBar();
    initView();
}

void KibJoinedCicleViewController::initNavigationBar() {
    setLeftBarButtonBack();
    setRightBarButtonSignup();
}

void KibJoinedCicleViewController::setRightBarButtonSignup() {
    auto button =
        std::make_shared<platform::Button>(Rect(0, 0, kSignupButtonSize, kSignupButtonSize));
    button->setImage(platform::Image::imageNamed("navigationbar_btn_add_normal"),
                     platform::control_state::Normal);
    button->setTitleColor(platform::Color::whiteColor(), platform::control_state::Normal);
    if (platform::Device::currentDevice().systemVersionNumber() >= 7) {
        // A left inset of 20 and a right inset of -20 cancel out in width, so the image keeps its
        // size and moves 20 points to the right inside the 40-point button.
        button->setImageEdgeInsets({0, kSignupImageShift, 0, -kSignupImageShift});
    }
    addScanAction(*button);
    navigationItem().setRightBarButtonItem(platform::BarButtonItem::withCustomView(button));
}

// The frame comes from the view's current bounds, and the flexible height lets the table follow
// later changes of the page's height.
void KibJoinedCicleViewController::initView() {
    tableView_ = std::make_shared<PullingRefreshTableView>(
        view()->bounds(), platform::TableViewStyle::Plain, PullingRefreshTableView::kTypeRefresh,
        platform::WeakRef<PullingRefreshTableViewDelegate>(this));
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    tableView_->setBackgroundColor(platform::Color::clearColor());
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleHeight);
    // Has to use the identifier that the cell callback dequeues with; otherwise the rows would not
    // come out as circle cells.
    UITableView_Category::registerNib(*tableView_, KibHomeJoinedCircleCell::kClassName);
    // No separators under the last row.
    tableView_->setTableFooterView(std::make_shared<platform::View>());
    view()->addSubview(tableView_);
}

// The private flag must be settled before the request at the end, which sends it. A type other
// than 0 or 1 keeps the previous title and flag but still asks the server.
void KibJoinedCicleViewController::setContentType(unsigned long type) {
    contentType_ = type;
    if (type == 0) {
        setTitle("我加入的社区");
        isPrivate_ = false;
    } else if (type == 1) {
        setTitle("我加入的圈子");
        isPrivate_ = true;
    }
    requestCircles();
}

// Both handlers hold the page weakly, so an answer that comes after the page has gone is dropped
// and a pending request does not keep the page alive.
void KibJoinedCicleViewController::requestCircles() {
    platform::WeakRef<KibJoinedCicleViewController> self(this);
    circlesRequest_ = ZoneHTTPEngine::sharedEngine()->getJoinedCircleWithCircleStatus(
        isPrivate_,
        [self](const ZoneHTTPEngine::Models<ZoneCircle>& circles) {
            if (auto page = self.lock()) page->circlesArrived(circles);
        },
        [self](const OrvRequestError&) {
            // The pull-down header stays as it is: the error view's reload ends it.
            auto page = self.lock();
            if (page && page->tableView_)
                page->showNetworkErrorWithFrame(page->tableView_->bounds());
        });
}

// An empty answer still gives the array a value, which separates "nothing joined" from "not
// answered yet". The array is replaced before the reload because the row callbacks read it.
// Finishing the load ends the pull-down state, and the last step removes an error view left by an
// earlier failure.
void KibJoinedCicleViewController::circlesArrived(
    std::vector<std::shared_ptr<ZoneCircle>> circles) {
    circlesArray_ = std::move(circles);
    showEmptyViewWhen(circlesArray_->empty(), tableView_->frame(), "还没加入");
    tableView_->tableViewDidFinishedLoading();
    tableView_->reloadData();
    hideNetworkErrorView();
}

// Repeats the request with the current private flag, for the error view's reload.
void KibJoinedCicleViewController::loadDataAgain() {
    requestCircles();
}

// Before the first answer the table has no rows, so the cell callback is not asked to index an
// array without a value.
long KibJoinedCicleViewController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return circlesArray_ ? static_cast<long>(circlesArray_->size()) : 0;
}

std::shared_ptr<platform::TableViewCell>
KibJoinedCicleViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                              platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<KibHomeJoinedCircleCell>(
        table.dequeueReusableCellWithIdentifier(KibHomeJoinedCircleCell::kClassName, path));
    // A plain empty cell stands in when the dequeued one is missing or of another class, since the
    // table needs some cell back.
    if (!cell) return std::make_shared<platform::TableViewCell>();
    // The type goes first: applying the circle picks the placeholder by it, and a reused cell may
    // still carry an older value.
    cell->setContentType(contentType_);
    cell->setZoneCircle(circlesArray_->at(static_cast<std::size_t>(path.row)));
    // This removes only the highlight; the row still reports its selection, which opens the
    // circle.
    cell->setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    return cell;
}

std::optional<double> KibJoinedCicleViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    return kRowHeight;
}

void KibJoinedCicleViewController::tableView_didSelectRowAtIndexPath(platform::TableView&,
                                                                     platform::IndexPath path) {
    // The row is checked while still signed, so a negative one cannot turn into a huge index in
    // the cast below. With three circles, rows 0 to 2 open and row 3 is ignored.
    if (!circlesArray_ || path.row < 0 || path.row >= static_cast<long>(circlesArray_->size())) {
        return;
    }
    const auto& circle = circlesArray_->at(static_cast<std::size_t>(path.row));
    // An id or name that is not text is passed on as an empty string.
    gotoSubCircleWithCircleId(platform::Json::text(circle->class_id()).value_or(""),
                              platform::Json::text(circle->class_name()).value_or(""), "", "");
}

void KibJoinedCicleViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    // The table's own pull handling needs these scroll events, but they arrive here because the
    // page is its delegate.
    tableView_->tableViewDidScroll(scrollView);
}

void KibJoinedCicleViewController::scrollViewDidEndDragging(platform::ScrollView& scrollView,
                                                            bool) {
    tableView_->tableViewDidEndDragging(scrollView);
}

// Of the refresh delegate's operations, the page claims only the start of a refresh.
bool KibJoinedCicleViewController::respondsTo(Operation operation) const {
    return operation == Operation::DidStartRefreshing;
}

// The pull-down header stays open until the answer arrives and circlesArrived finishes the
// loading.
void KibJoinedCicleViewController::pullingTableViewDidStartRefreshing(PullingRefreshTableView&) {
    requestCircles();
}
