/*
 * Loads the activities of a class and shows them in a table with one section per day. setCourse
 * and loadDataAgain both start the request; its reply is grouped into activityArray_, from which
 * the table's callbacks read by section and then by row. A failure leaves that array alone and
 * only changes the network-error view. The table is made in viewDidLoad and used when the reply is
 * handled, so the view must be loaded before a reply arrives.
 */
#include "app/training/schedule/KibScheduleViewController.h"

#include "app/framework/base/KibPageFit.h"
#include "app/framework/base/TemplateStatusViews.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/training/model/KibActivity.h"
#include "app/training/model/KibClass.h"
#include "app/training/schedule/KibScheduleCell.h"
#include "app/training/schedule/KibScheduleDetailController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"

using platform::Rect;

void KibScheduleViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
    KibPageFit::standBelowBars(*view());
    scheduleTable_ =
        std::make_shared<platform::TableView>(view()->bounds(), platform::TableViewStyle::Grouped);
    KibPageFit::fills(*scheduleTable_);
    scheduleTable_->setBackgroundColor(TemplateStatusViews::pageBackground());
    scheduleTable_->setTableFooterView(std::make_shared<platform::View>());
    scheduleTable_->registerClass<KibScheduleCell>(KibScheduleCell::kIdentifier);
    // Weak references, because the page already owns the table and a strong one back would form a
    // cycle.
    scheduleTable_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(this));
    scheduleTable_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(this));
    view()->addSubview(scheduleTable_);
}

void KibScheduleViewController::viewWillDisappear(bool animated) {
    TemplateViewController::viewWillDisappear(animated);
    // Empty as long as no class has been given, hence the check.
    if (getActivityListRequest_) getActivityListRequest_->cancel();
}

void KibScheduleViewController::setCourse(std::shared_ptr<KibClass> course) {
    course_ = std::move(course);
    requestActivities();
}

void KibScheduleViewController::loadDataAgain() {
    requestActivities();
}

void KibScheduleViewController::requestActivities() {
    // Without a class, or with an id that yields no text, the request is still made and gets an
    // empty optional as its class id.
    const auto classId = course_ ? platform::Json::text(course_->class_id()) : std::nullopt;
    // The callbacks hold the page weakly: a pending request does not keep it alive, and a reply
    // that comes after its end is dropped.
    platform::WeakRef<KibScheduleViewController> weakSelf(this);
    // The handle is kept so that viewWillDisappear can cancel the load.
    getActivityListRequest_ = KibHTTPEngine::sharedEngine()->getActivityListWithClassId(
        classId,
        [weakSelf](const std::vector<std::shared_ptr<KibActivity>>& activities) {
            if (auto self = weakSelf.lock()) self->activitiesArrived(activities);
        },
        [weakSelf](const OrvRequestError& error) {
            if (auto self = weakSelf.lock()) self->requestFailed(error);
        });
}

void KibScheduleViewController::activitiesArrived(
    const std::vector<std::shared_ptr<KibActivity>>& activities) {
    // Replaced before the empty check and the reload, as both depend on the new days. Null
    // activities are left out of the groups, so a reply of nothing but nulls counts as empty too.
    activityArray_ = KibScheduleDayGroup::cookData(activities);
    // Called for filled replies as well, with a false condition, so the view follows the outcome
    // of each load.
    showEmptyViewWhen(activityArray_.empty(), scheduleTable_->frame(),
                      platform::Bundle::main().localizedStringForKey(kEmptyKey));
    scheduleTable_->reloadData();
    // Takes away the error view that an earlier failed load may have left.
    hideNetworkErrorView();
}

void KibScheduleViewController::requestFailed(const OrvRequestError& error) {
    // Any other code also ends the display of an earlier network error, so that view stands only
    // while the latest failure is a lost network.
    if (error.messageCode() == OrvHTTPEngine::kNetworkErrorCode) {
        showNetworkErrorWithFrame(scheduleTable_->frame());
    } else {
        hideNetworkErrorView();
    }
}

// Zero before the first reply. A group is created together with its first activity, so no section
// is without rows.
long KibScheduleViewController::numberOfSectionsInTableView(platform::TableView&) {
    return static_cast<long>(activityArray_.size());
}

long KibScheduleViewController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                long section) {
    return static_cast<long>(
        activityArray_.at(static_cast<std::size_t>(section)).activities.size());
}

std::shared_ptr<platform::TableViewCell> KibScheduleViewController::tableView_cellForRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<KibScheduleCell>(
        table.dequeueReusableCellWithIdentifier(KibScheduleCell::kIdentifier, path));
    if (!cell) return std::make_shared<platform::TableViewCell>();
    // The section picks the day and the row an activity within it; both must come from the same
    // activityArray_ that was last loaded, since at() throws beyond the end.
    const auto& day = activityArray_.at(static_cast<std::size_t>(path.section));
    cell->setActivity(day.activities.at(static_cast<std::size_t>(path.row)));
    return cell;
}

std::optional<double> KibScheduleViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    return KibScheduleCell::kHeight;
}

std::optional<double> KibScheduleViewController::tableView_heightForHeaderInSection(
    platform::TableView&, long) {
    return kHeaderHeight;
}

std::optional<double> KibScheduleViewController::tableView_heightForFooterInSection(
    platform::TableView&, long) {
    return kFooterHeight;
}

std::shared_ptr<platform::View> KibScheduleViewController::tableView_viewForHeaderInSection(
    platform::TableView& table, long section) {
    // Built anew on each call and as high as tableView_heightForHeaderInSection reports, so the
    // band fills its space.
    auto band = std::make_shared<platform::View>(Rect(0, 0, table.bounds().width(), kHeaderHeight));
    band->setBackgroundColor(platform::Color::whiteColor());
    auto clock = std::make_shared<platform::ImageView>(Rect(10, 10, 20, 20));
    clock->setImage(platform::Image::imageNamed(kClockImage));
    band->addSubview(clock);
    // Shares top and height with the clock, which ends at 30, so the text at 40 leaves a gap of
    // 10.
    auto day = std::make_shared<platform::Label>(Rect(40, 10, 200, 20));
    day->setFont(platform::Font::systemFontOfSize(15));
    day->setTextColor(platform::Color::colorWithWhite(0.196, 1));
    // Activities without a date stand under an empty text, so their band shows the clock alone.
    day->setText(activityArray_.at(static_cast<std::size_t>(section)).date);
    band->addSubview(day);
    return band;
}

void KibScheduleViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                  platform::IndexPath path) {
    // Comes before the navigation check, so the row loses its highlight even when there is nowhere
    // to push to.
    table.deselectRowAtIndexPath(path, true);
    auto* navigation = navigationController();
    if (!navigation) return;
    const auto& day = activityArray_.at(static_cast<std::size_t>(path.section));
    auto detail = platform::make<KibScheduleDetailController>();
    // Set before the push, so the detail has its table and rows by the time it is shown.
    detail->setActivity(day.activities.at(static_cast<std::size_t>(path.row)));
    navigation->pushViewController(detail, true);
}
