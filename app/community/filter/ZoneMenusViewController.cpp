/*
 * Builds the filter menu and turns a tap on a time range into a pushed list of topics. The
 * segmented control holds the order and the table holds the ranges; both are read together only
 * when a row is tapped, through filterFor. The segment also picks the background pictures of both
 * boxes, so showBackgrounds has to run after each change of it. The tapped row is remembered so
 * that its mark can be cleared when the order changes or the menu goes away.
 */
#include "app/community/filter/ZoneMenusViewController.h"

#include "app/community/ZoneMenuManager.h"
#include "app/community/filter/ZoneFilterTopicViewController.h"
#include "app/community/filter/ZoneMenuCell.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"

using platform::Rect;

namespace {

// The boxes stack with a gap of 10: the order box ends at 60 + 45 = 105 and the time box starts at
// 115. Its height of 150 is the table's top inset of 10 plus four rows of 35, so a change in the
// number of rows or their height needs a new value here.
constexpr double kBoxLeft = 10;
constexpr double kBoxWidth = 180;
constexpr double kSegTop = 60;
constexpr double kSegHeight = 45;
constexpr double kTimeTop = 115;
constexpr double kTimeHeight = 150;

// Gives null for a missing picture instead of calling through an empty pointer.
std::shared_ptr<const platform::Image> stretched(const char* name) {
    auto image = platform::Image::imageNamed(name);
    return image ? image->stretchableImageWithLeftCapWidth(100, 20) : nullptr;
}

}  // namespace

// Rows count from 0 and the sent ranges from 1, with the last row meaning no limit: segment 0 and
// row 0 give "3" and "1", segment 1 and row 3 give "4" and an empty text. The count of 4 has to
// match filters_, or the wrong row would stand for all.
ZoneMenusViewController::Filter ZoneMenusViewController::filterFor(long segment, long row) {
    const long ranges = 4;
    return {segment == 1 ? "4" : "3", row + 1 == ranges ? "" : std::to_string(row + 1)};
}

void ZoneMenusViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    const double height = view()->bounds().height();
    auto background = std::make_shared<platform::ImageView>(Rect{0, 0, kWidth, height});
    background->setImage(platform::Image::imageNamed("circle_menu_bg"));
    background->setAutoresizingMask(platform::autoresizing::FlexibleHeight);
    view()->addSubview(background);

    auto heading = std::make_shared<platform::Label>(Rect{kBoxLeft, 20, kBoxWidth, 30});
    heading->setText(kHeading);
    heading->setFont(platform::Font::systemFontOfSize(17));
    heading->setTextColor(platform::Color::whiteColor());
    view()->addSubview(heading);

    segBgImgView_ =
        std::make_shared<platform::ImageView>(Rect{kBoxLeft, kSegTop, kBoxWidth, kSegHeight});
    // The control lies inside this image view, so the view has to let touches through for the
    // segments to be tapped.
    segBgImgView_->setUserInteractionEnabled(true);
    segControl_ = std::make_shared<platform::SegmentedControl>(
        std::vector<std::string>{kByPraise, kByCollections});
    segControl_->setFrame({0, 0, kBoxWidth, kSegHeight});
    // The control's own tint is clear and its titles are white in both states, because the picture
    // behind it shows which segment is chosen.
    segControl_->setTintColor(platform::Color::clearColor());
    platform::TextAttributes white;
    white.font = platform::Font::systemFontOfSize(16);
    white.foregroundColor = platform::Color::whiteColor();
    segControl_->setTitleTextAttributes(white, platform::control_state::Normal);
    segControl_->setTitleTextAttributes(white, platform::control_state::Selected);
    segControl_->setSelectedSegmentIndex(0);
    segControl_->addTarget(this, &ZoneMenusViewController::didSegmentedControlValueChanged,
                           platform::control_events::ValueChanged);
    segBgImgView_->addSubview(segControl_);
    view()->addSubview(segBgImgView_);

    filterBgImgView_ =
        std::make_shared<platform::ImageView>(Rect{kBoxLeft, kTimeTop, kBoxWidth, kTimeHeight});
    filterBgImgView_->setUserInteractionEnabled(true);
    filterTable_ = std::make_shared<platform::TableView>(Rect{0, 10, kBoxWidth, 4 * kRowHeight},
                                                         platform::TableViewStyle::Plain);
    filterTable_->setDataSource(this);
    filterTable_->setDelegate(this);
    // All four rows fit in the table's height, so there is nothing to scroll to.
    filterTable_->setScrollEnabled(false);
    filterTable_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    filterTable_->setBackgroundColor(platform::Color::clearColor());
    filterBgImgView_->addSubview(filterTable_);
    view()->addSubview(filterBgImgView_);
    // Comes last, since it reads the control and sets pictures on both boxes, which must exist by
    // now.
    showBackgrounds();
}

void ZoneMenusViewController::showBackgrounds() {
    const bool right = segControl_->selectedSegmentIndex() == 1;
    segBgImgView_->setImage(stretched(right ? "zone_menu_seg_right" : "zone_menu_seg_left"));
    filterBgImgView_->setImage(stretched(right ? "zone_menu_bg_right" : "zone_menu_bg_left"));
}

// Does nothing before the first tap. The path itself is kept, so selectedIndexPath still names the
// last tapped row after its mark is gone.
void ZoneMenusViewController::clearSelection() {
    if (selectedIndexPath_) filterTable_->deselectRowAtIndexPath(*selectedIndexPath_, false);
}

void ZoneMenusViewController::didSegmentedControlValueChanged() {
    clearSelection();
    showBackgrounds();
}

void ZoneMenusViewController::viewWillDisappear(bool animated) {
    TemplateViewController::viewWillDisappear(animated);
    clearSelection();
}

long ZoneMenusViewController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(filters_.size());
}

std::shared_ptr<platform::TableViewCell> ZoneMenusViewController::tableView_cellForRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    // The cast gives null both when no cell is waiting for reuse and when the waiting one is of
    // another type; either way a new cell is made.
    auto cell = std::dynamic_pointer_cast<ZoneMenuCell>(
        table.dequeueReusableCellWithIdentifier(ZoneMenuCell::kReuseIdentifier));
    if (!cell)
        cell = std::make_shared<ZoneMenuCell>(platform::TableViewCellStyle::Default,
                                              ZoneMenuCell::kReuseIdentifier);
    if (path.row >= 0 && path.row < static_cast<long>(filters_.size()))
        cell->setTitle(filters_[static_cast<std::size_t>(path.row)], path);
    return cell;
}

std::optional<double> ZoneMenusViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    return kRowHeight;
}

void ZoneMenusViewController::tableView_didSelectRowAtIndexPath(platform::TableView&,
                                                                platform::IndexPath path) {
    selectedIndexPath_ = path;
    const auto filter = filterFor(segControl_->selectedSegmentIndex(), path.row);
    auto menu = ZoneMenuManager::shared();
    auto list = platform::make<ZoneFilterTopicViewController>();
    // A circle or category that is not set is sent as an empty text. This call already starts
    // loading, before the page is on the stack.
    list->setClassId(menu->circleId().value_or(""), menu->categoryId().value_or(""),
                     filter.sortType, filter.filterTime);
    // The flag goes on the parent because that is the page the list is pushed over, and it is set
    // before the push. The list's back button clears it again.
    if (auto* drawer = parentViewController())
        ZoneFilterTopicViewController::setHidesBottomBar(*drawer, true);
    if (auto* navigation = navigationController()) navigation->pushViewController(list, true);
}
