/*
 * Shows the downloaded documents in a table and collects the ones whose rows are tapped, up to a
 * limit. A tap changes three things together: the document's own selected flag, its row number in
 * selectedArray_ and its pointer in selectedDocArray_. Both arrays keep the order of choosing, and
 * the done button's title and enabled state are rebuilt from the first. That button passes
 * selectedDocArray_ to the delegate, and reloadTableAtIndex can later take back one choice by its
 * place in that order.
 */
#include "app/community/posting/docs/ZoneCommonCreateTopicDocListViewController.h"

#include <algorithm>

#include "app/community/posting/docs/ZoneDocListCell.h"
#include "app/composer/model/CreatedAttachment.h"
#include "app/framework/base/KibPageFit.h"
#include "app/session/files/KibFileManager.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationItem.h"

namespace {

constexpr const char* kShakeKey = "shake";

}  // namespace

void ZoneCommonCreateTopicDocListViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::whiteColor());
    // Must come before initView, which ends in reloadData and so makes the table ask this array
    // for its row count.
    docListArray_ = KibFileManager::sharedInstence()->getDocList();
    initNavigationBar();
    initView();
}

void ZoneCommonCreateTopicDocListViewController::initNavigationBar() {
    setTitle(kTitle);
    auto back = std::make_shared<platform::Button>(platform::Rect{0, 0, 39, 39});
    back->setImage(platform::Image::imageNamed(kBackImage), platform::control_state::Normal);
    // The left and right insets cancel out, so the picture keeps its size and moves 15 points left
    // while the button keeps its 39-point touch area.
    back->setImageEdgeInsets({0, -15, 0, 15});
    back->addTarget(this, &ZoneCommonCreateTopicDocListViewController::didBackButtonClicked,
                    platform::control_events::TouchUpInside);
    navigationItem().setLeftBarButtonItem(platform::BarButtonItem::withCustomView(back));
}

void ZoneCommonCreateTopicDocListViewController::initView() {
    // The tool bar 4 points above the page's foot and the list down to it, wherever the page is.
    KibPageFit::standBelowBars(*view());
    const auto page = view()->bounds().size;
    // On a page 480 high the list ends at 432 and the bar covers 432 to 476.
    const double toolTop = page.height - kToolBarRoom;
    tableView_ = std::make_shared<platform::TableView>(platform::Rect{0, 0, page.width, toolTop},
                                                       platform::TableViewStyle::Plain);
    KibPageFit::fills(*tableView_);
    tableView_->setRowHeight(ZoneDocListCell::kHeight);
    tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    tableView_->setTableFooterView(std::make_shared<platform::View>());
    // The controller owns the table, so the table gets weak references back; strong ones would
    // keep both alive in a cycle.
    tableView_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(this));
    tableView_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(this));
    view()->addSubview(tableView_);

    toolView_ = std::make_shared<platform::View>(platform::Rect{0, toolTop, page.width, 44});
    KibPageFit::staysAtFoot(*toolView_);
    toolView_->setBackgroundColor(platform::Color::colorWithWhite(0.969));
    view()->addSubview(toolView_);
    doneButton_ = std::make_shared<platform::Button>(platform::Rect{200, 9, 110, 34});
    doneButton_->layer().setCornerRadius(5);
    doneButton_->setBackgroundColor(platform::Color::colorWithRed(0.337, 0.71, 0.514));
    doneButton_->setTitleColor(platform::Color::whiteColor(), platform::control_state::Normal);
    doneButton_->setTitleColor(platform::Color::grayColor(), platform::control_state::Disabled);
    doneButton_->addTarget(this, &ZoneCommonCreateTopicDocListViewController::doneButtonClicked,
                           platform::control_events::TouchUpInside);
    toolView_->addSubview(doneButton_);
    // Needs doneButton_ to exist. With nothing chosen yet, it gives the button its first title and
    // disables it.
    reloadButtonLabel();
    tableView_->reloadData();
}

// Leaves without calling the delegate. The selected flags and both arrays stay as they are.
void ZoneCommonCreateTopicDocListViewController::didBackButtonClicked() {
    dismissViewControllerAnimated(true, nullptr);
}

void ZoneCommonCreateTopicDocListViewController::doneButtonClicked() {
    // The page is dismissed even when the delegate is already gone; the report is then skipped.
    if (auto delegate = delegate_.lock())
        delegate->ZoneCommonCreateTopicDocListPickedDoc(selectedDocArray_);
    dismissViewControllerAnimated(true, nullptr);
}

// Here index is a place in the order of choosing, not a table row. After taps on rows 4, 0 and 7
// selectedArray_ is {4, 0, 7}; index 1 clears the flag of document 0 and leaves {4, 7}. An index
// outside the array does nothing, which also covers calls before the views exist, since choices
// come from row taps. selectedDocArray_ is not changed here.
void ZoneCommonCreateTopicDocListViewController::reloadTableAtIndex(long long index) {
    if (index < 0 || static_cast<std::size_t>(index) >= selectedArray_.size()) return;
    // Copied out before the erase, because the row number is still needed to find the document.
    const long row = selectedArray_[static_cast<std::size_t>(index)];
    selectedArray_.erase(selectedArray_.begin() + static_cast<long>(index));
    if (row >= 0 && static_cast<std::size_t>(row) < docListArray_.size())
        docListArray_[static_cast<std::size_t>(row)]->setSelected(false);
    tableView_->reloadData();
    reloadButtonLabel();
}

// With two documents chosen the title is "完成2/5" and the button is enabled; with none it is plain
// "完成" and disabled. Call it after each change to selectedArray_.
void ZoneCommonCreateTopicDocListViewController::reloadButtonLabel() {
    const auto chosen = selectedArray_.size();
    doneButton_->setEnabled(chosen > 0);
    const std::string title = chosen > 0 ? std::string(kDoneTitle) + std::to_string(chosen) + "/" +
                                               std::to_string(kMostDocuments)
                                         : kDoneTitle;
    doneButton_->setTitle(title, platform::control_state::Normal);
}

// Swings the view from 10 points right of its place to 10 points left and back. One swing with its
// return takes 0.12 seconds, so four repeats last about half a second. The layer's own position is
// read but not set, so the view ends where it began.
void ZoneCommonCreateTopicDocListViewController::shakeAnimationForView(platform::View& view) {
    const platform::Point at = view.layer().position();
    auto shake = platform::BasicAnimation::animationWithKeyPath("position");
    shake->setFromValue({at.x + kShakeDistance, at.y});
    shake->setToValue({at.x - kShakeDistance, at.y});
    shake->setDuration(kShakeDuration);
    shake->setAutoreverses(true);
    shake->setRepeatCount(kShakeRepeats);
    view.layer().addAnimation(shake, kShakeKey);
}

long ZoneCommonCreateTopicDocListViewController::tableView_numberOfRowsInSection(
    platform::TableView&, long) {
    return static_cast<long>(docListArray_.size());
}

std::shared_ptr<platform::TableViewCell>
ZoneCommonCreateTopicDocListViewController::tableView_cellForRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    // The identifier is the one the cell's constructor registers itself under, so cells made by
    // fromLayout can come back here for reuse.
    auto cell = std::dynamic_pointer_cast<ZoneDocListCell>(
        table.dequeueReusableCellWithIdentifier(ZoneDocListCell::kReuseIdentifier));
    if (!cell) cell = ZoneDocListCell::fromLayout();
    const auto row = static_cast<std::size_t>(path.row);
    // A row past the list still gets a cell, as the table needs one, but it is not filled.
    if (row < docListArray_.size()) cell->setAttachment(docListArray_[row], path);
    return cell;
}

// Toggles the choice of the tapped row. The cell draws its mark from the document's flag, so the
// row is reloaded after the flag changes.
void ZoneCommonCreateTopicDocListViewController::tableView_didSelectRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    // A negative row becomes a huge unsigned number, so the one check below rejects it too.
    const auto row = static_cast<std::size_t>(path.row);
    if (row >= docListArray_.size()) return;
    // Refers to the element in docListArray_, so erasing from selectedDocArray_ below cannot
    // invalidate it.
    const auto& document = docListArray_[row];
    // Tested before the limit, so a chosen row can still be given up when five are chosen.
    if (document->selected()) {
        document->setSelected(false);
        std::erase(*selectedDocArray_, document);
        std::erase(selectedArray_, path.row);
    } else if (selectedArray_.size() >= kMostDocuments) {
        // A sixth choice is refused: the button shakes, and flag, arrays and title stay unchanged,
        // so nothing needs a reload.
        shakeAnimationForView(*doneButton_);
        return;
    } else {
        document->setSelected(true);
        selectedDocArray_->push_back(document);
        selectedArray_.push_back(path.row);
    }
    reloadButtonLabel();
    table.reloadRowsAtIndexPaths({path}, platform::TableViewRowAnimation::Automatic);
}
