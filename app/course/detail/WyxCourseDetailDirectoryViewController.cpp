/*
 * Shows the course items as a table and turns a selection into a callback with the row's index and
 * item. There are two ways in: the owner sets an index, which reports even when it equals the
 * current one, or a tap arrives, which is ignored on the current row. The table is made in
 * viewDidLoad, so the view has to be loaded before items are set.
 */
#include "app/course/detail/WyxCourseDetailDirectoryViewController.h"

#include "app/course/detail/WyxCourseDicCell.h"
#include "app/course/model/KibCourseDetail.h"
#include "platform/ui/TableView.h"

WyxCourseDetailDirectoryViewController::WyxCourseDetailDirectoryViewController() = default;
WyxCourseDetailDirectoryViewController::~WyxCourseDetailDirectoryViewController() = default;

void WyxCourseDetailDirectoryViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    tableView_ = std::make_shared<platform::TableView>(view()->bounds());
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
    tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    tableView_->setRowHeight(kRowHeight);
    tableView_->registerClass<WyxCourseDicCell>(WyxCourseDicCell::kIdentifier);
    tableView_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(
        static_cast<platform::TableViewDataSource*>(this)));
    tableView_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(
        static_cast<platform::TableViewDelegate*>(this)));
    view()->addSubview(tableView_);
}

// Replaces the list but leaves selectIndex_ as it was and reports nothing; the owner follows with
// setSelectIndex once the new items are in.
void WyxCourseDetailDirectoryViewController::setDetailCourses(
    std::vector<std::shared_ptr<KibCourseDetail>> items) {
    detailCourses_ = std::move(items);
    tableView_->reloadData();
}

// Has no test for an unchanged index, since selectIndex_ starts at 0 and the first report of row 0
// would otherwise be lost. The index is stored even when it is not reported: with 3 items, index 3
// is kept but no callback runs.
void WyxCourseDetailDirectoryViewController::setSelectIndex(std::uint64_t index) {
    selectIndex_ = index;
    if (!courseSelectBlock_ || index >= detailCourses_.size()) return;
    courseSelectBlock_(index, detailCourses_[index]);
}

void WyxCourseDetailDirectoryViewController::userPressSelectIndex(std::uint64_t index) {
    // A second tap on the current row must not report it again, as the owner would load the item
    // anew.
    if (index == selectIndex_) return;
    setSelectIndex(index);
    // Redraws both the row that loses the red and the one that gains it.
    tableView_->reloadData();
}

long WyxCourseDetailDirectoryViewController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                             long) {
    return static_cast<long>(detailCourses_.size());
}

std::shared_ptr<platform::TableViewCell>
WyxCourseDetailDirectoryViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                                        platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<WyxCourseDicCell>(
        table.dequeueReusableCellWithIdentifier(WyxCourseDicCell::kIdentifier, path));
    if (!cell) return nullptr;
    const auto row = static_cast<std::uint64_t>(path.row);
    // The item goes in before changeSelect, which picks the icon from it; the other way round a
    // reused cell would show the icon of its former item.
    cell->setCourseDetail(detailCourses_.at(row));
    cell->changeSelect(row == selectIndex_);
    return cell;
}

std::optional<double> WyxCourseDetailDirectoryViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    return kRowHeight;
}

void WyxCourseDetailDirectoryViewController::tableView_didSelectRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    userPressSelectIndex(static_cast<std::uint64_t>(path.row));
}
