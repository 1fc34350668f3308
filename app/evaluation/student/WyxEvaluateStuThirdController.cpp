/*
 * Lists evaluation entries, opens the chosen one on a detail page and removes its row once that
 * page reports completion. The removal has two steps: the detail page's block only notes the index
 * path, and viewWillAppear erases the entry and reloads the table. The block therefore has to run
 * before the list appears again. setArray reloads at once and needs the table from viewDidLoad.
 */
#include "app/evaluation/student/WyxEvaluateStuThirdController.h"

#include "app/evaluation/model/EvaluationStudentCourseModel.h"
#include "app/evaluation/student/WyxEvaluateStuThirdDetailController.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

void WyxEvaluateStuThirdController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    tableView_ = std::make_shared<platform::TableView>(view()->bounds());
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
    tableView_->setBackgroundColor(platform::Color::colorWithRed(0.937, 0.937, 0.957));
    // An empty footer view keeps the table from drawing separator lines for unused rows below the
    // last entry.
    tableView_->setTableFooterView(std::make_shared<platform::View>(platform::Rect{}));
    tableView_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(this));
    tableView_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(this));
    view()->addSubview(tableView_);
}

void WyxEvaluateStuThirdController::viewWillAppear(bool animated) {
    TemplateViewController::viewWillAppear(animated);
    if (!deleteIndexPath_) return;
    const auto row = static_cast<std::size_t>(deleteIndexPath_->row);
    // The bounds test covers an array that became shorter while the detail page was open. With
    // three entries and row 1 noted, the second is erased and the third moves up to row 1.
    if (row < array_.size()) array_.erase(array_.begin() + static_cast<long>(row));
    // Without this reset, the next appearance would erase whichever entry had moved into the same
    // row.
    deleteIndexPath_.reset();
    reloadData();
}

void WyxEvaluateStuThirdController::setArray(
    std::vector<std::shared_ptr<EvaluationStudentCourseModel>> array) {
    array_ = std::move(array);
    reloadData();
}

void WyxEvaluateStuThirdController::reloadData() {
    // Covers both an empty array from setArray and the removal of the last remaining entry.
    if (array_.empty()) showEmptyViewWithFrame(view()->bounds(), kEmpty);
    tableView_->reloadData();
}

platform::DateFormatter& WyxEvaluateStuThirdController::dateFormatter() {
    // Created on first use and then kept, since each cell that is filled asks for it.
    if (!dateFormatter_) dateFormatter_ = std::make_shared<platform::DateFormatter>("yyyy-MM-dd");
    return *dateFormatter_;
}

long WyxEvaluateStuThirdController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(array_.size());
}

std::shared_ptr<platform::TableViewCell>
WyxEvaluateStuThirdController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                               platform::IndexPath path) {
    auto cell = table.dequeueReusableCellWithIdentifier("cellId");
    if (!cell) {
        cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Subtitle,
                                                         "cellId");
        // The arrow and the grey detail colour are the same for all rows, so they are set only on
        // creation; the texts below are set on every use because a reused cell still holds another
        // entry's.
        cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
        cell->detailTextLabel()->setTextColor(platform::Color::lightGrayColor());
    }
    const auto& entry = array_.at(static_cast<std::size_t>(path.row));
    cell->textLabel()->setText(entry->assessTitle().value_or(""));
    const auto& begin = entry->courseBegDate();
    // The value is in milliseconds and the formatter is given whole seconds: 1500000000999 becomes
    // 1500000000, and the lost fraction does not matter for a pattern that ends at the day.
    // Anything that is not a number counts as 0.
    const long long millis = begin.is_number() ? begin.get<long long>() : 0;
    cell->detailTextLabel()->setText(
        dateFormatter().stringFromDate(static_cast<double>(millis / 1000)));
    return cell;
}

std::optional<double> WyxEvaluateStuThirdController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    return kRowHeight;
}

void WyxEvaluateStuThirdController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                      platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    auto* navigation = navigationController();
    // Without a navigation controller there is nowhere to push the page, and a row beyond the
    // array has no entry to open.
    if (!navigation || path.row >= static_cast<long>(array_.size())) return;
    const auto entry = array_[static_cast<std::size_t>(path.row)];
    auto detail = platform::make<WyxEvaluateStuThirdDetailController>();
    platform::WeakRef<WyxEvaluateStuThirdController> weakSelf(this);
    const std::string title = entry->assessTitle().value_or("");
    // The list may be gone when the block runs, so it is held weakly, while the title and path are
    // copies. If the block runs more than once, the last report counts: false clears a path noted
    // earlier, so the row stays.
    detail->setWillDisappearBlock([weakSelf, title, path](bool completed) {
        auto self = weakSelf.lock();
        if (!self) return;
        if (completed) {
            platform::AnalyticsClient::shared().event(kEvaluateEvent, title);
            self->deleteIndexPath_ = path;
        } else {
            self->deleteIndexPath_.reset();
        }
    });
    detail->setModel(entry);
    navigation->pushViewController(detail, true);
}
