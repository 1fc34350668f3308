/*
 * Lists the stored documents and lets the user open them, choose some or all, and delete the
 * chosen ones. A tap on a row opens its document, while the button inside the cell reports back
 * through zoneDocListCellBtnClickedAtIndexPath and toggles the choice. The choice lives in three
 * places that must change together: each document's own flag, selectedDocArray_ for the file
 * manager and selectedArray_ for the table's rows. After each change the tool bar's buttons are
 * refreshed from selectedDocArray_ and the affected rows are reloaded.
 */
#include "app/people/downloads/KibClearCacheViewController.h"

#include <algorithm>

#include "app/composer/model/CreatedAttachment.h"
#include "app/framework/base/KibPageFit.h"
#include "app/session/files/KibFileManager.h"
#include "platform/foundation/Json.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/DocumentInteractionController.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TableView.h"

using platform::Rect;

namespace {

// The tool bar and the 4 points under it, at the page's foot.
constexpr double kToolRoom = 48;
constexpr double kToolHeight = 44;

// Both tool bar buttons start disabled, since nothing is chosen yet; the two label methods enable
// them later.
std::shared_ptr<platform::Button> toolButton(const Rect& frame, const std::string& title) {
    auto button = std::make_shared<platform::Button>(frame);
    button->layer().setCornerRadius(5);
    button->setTitle(title, platform::control_state::Normal);
    button->setTitleColor(platform::Color::grayColor(), platform::control_state::Disabled);
    button->setEnabled(false);
    return button;
}

}  // namespace

void KibClearCacheViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    initNavgationBar();
    // The documents are loaded before the views are built, because initView ends by writing button
    // labels that read both the list and the selection.
    initData();
    initView();
    judgeEmpty();
}

void KibClearCacheViewController::initNavgationBar() {
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
}

void KibClearCacheViewController::initData() {
    docListArray_ = KibFileManager::sharedInstence()->getDocList();
    clearSelection();
}

void KibClearCacheViewController::initView() {
    // The tool bar keeps to the bottom of the page wherever it is shown (above a tab bar the
    // shell still shows), the list above it.
    KibPageFit::standBelowBars(*view());
    const auto width = view()->bounds().width();
    // With a page 600 high the list ends at 552, the bar covers 552 to 596 and 4 points stay free.
    const double toolTop = view()->bounds().height() - kToolRoom;
    tableView_ = std::make_shared<platform::TableView>(Rect(0, 0, width, toolTop),
                                                       platform::TableViewStyle::Plain);
    tableView_->setRowHeight(ZoneDocListCell::kHeight);
    KibPageFit::fills(*tableView_);
    tableView_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    tableView_->setTableFooterView(std::make_shared<platform::View>());
    tableView_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(this));
    tableView_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(this));
    view()->addSubview(tableView_);

    toolView_ = std::make_shared<platform::View>(Rect(0, toolTop, width, kToolHeight));
    KibPageFit::staysAtFoot(*toolView_);
    toolView_->setBackgroundColor(platform::Color::colorWithWhite(0.969));
    view()->addSubview(toolView_);
    cancelButton_ = toolButton(Rect(20, 9, 70, 34), kCancel);
    cancelButton_->setBackgroundColor(platform::Color::whiteColor());
    cancelButton_->layer().setBorderWidth(0.5);
    cancelButton_->setTitleColor(platform::Color::colorWithWhite(0.196),
                                 platform::control_state::Normal);
    cancelButton_->addTarget(this, &KibClearCacheViewController::cancelButtonClicked,
                             platform::control_events::TouchUpInside);
    toolView_->addSubview(cancelButton_);
    doneButton_ = toolButton(Rect(200, 9, 110, 34), kDelete);
    doneButton_->setBackgroundColor(platform::Color::colorWithRed(0.337, 0.71, 0.514));
    doneButton_->setTitleColor(platform::Color::whiteColor(), platform::control_state::Normal);
    doneButton_->addTarget(this, &KibClearCacheViewController::deleteButtonClicked,
                           platform::control_events::TouchUpInside);
    toolView_->addSubview(doneButton_);
    reloadButtonLabel();
    reloadCancelButtonLabel();
}

// Run after loading and after each deletion. An empty list also loses the select-all item, as
// there is nothing left to choose.
void KibClearCacheViewController::judgeEmpty() {
    if (docListArray_.empty()) {
        showEmptyViewWithFrame(view()->bounds(), kEmpty);
        navigationItem().setRightBarButtonItem(nullptr);
        return;
    }
    hideEmptyView();
    navigationItem().setRightBarButtonItem(
        platform::BarButtonItem::withTitle(kSelectAll, platform::BarButtonItemStyle::Plain, this,
                                           &KibClearCacheViewController::selectAll));
}

// Empties the two arrays only. The documents keep their selected flags, so a caller that keeps the
// documents must reset those itself, as cancelButtonClicked does.
void KibClearCacheViewController::clearSelection() {
    selectedDocArray_.clear();
    selectedArray_.clear();
}

void KibClearCacheViewController::reloadButtonLabel() {
    const bool chosen = !selectedDocArray_.empty();
    doneButton_->setEnabled(chosen);
    // With 2 of 5 documents chosen the title is kDelete followed by 2/5; with none it is kDelete
    // alone.
    doneButton_->setTitle(chosen ? std::string(kDelete) + std::to_string(selectedDocArray_.size()) +
                                       "/" + std::to_string(docListArray_.size())
                                 : kDelete,
                          platform::control_state::Normal);
}

void KibClearCacheViewController::reloadCancelButtonLabel() {
    const bool chosen = !selectedDocArray_.empty();
    cancelButton_->setEnabled(chosen);
    // The border belongs to the layer and does not follow the button's disabled state, so its
    // colour is switched by hand.
    cancelButton_->layer().setBorderColor(chosen ? platform::Color::colorWithWhite(0.196)
                                                 : platform::Color::lightGrayColor());
}

void KibClearCacheViewController::zoneDocListCellBtnClickedAtIndexPath(platform::IndexPath path) {
    const auto row = static_cast<std::size_t>(path.row);
    // The sign is tested as well as the size, since a negative row turns into a huge number in the
    // cast.
    if (path.row < 0 || row >= docListArray_.size()) return;
    const auto& document = docListArray_[row];
    if (document->selected()) {
        document->setSelected(false);
        // Documents are matched by pointer and rows by path, so each array loses the entry of this
        // row and the two stay the same length.
        std::erase(selectedDocArray_, document);
        std::erase(selectedArray_, path);
    } else {
        document->setSelected(true);
        selectedArray_.push_back(path);
        selectedDocArray_.push_back(document);
    }
    reloadButtonLabel();
    reloadCancelButtonLabel();
    // Reloading this one row is enough to redraw its mark, as no other document changed.
    tableView_->reloadRowsAtIndexPaths({path}, platform::TableViewRowAnimation::Automatic);
}

void KibClearCacheViewController::selectAll() {
    const bool allChosen = std::all_of(docListArray_.begin(), docListArray_.end(),
                                       [](const auto& document) { return document->selected(); });
    // Also true for an empty list, so nothing is done there. Once everything is chosen a further
    // tap changes nothing; it does not clear the choice.
    if (allChosen) return;
    // Starting from empty arrays keeps rows chosen earlier from being entered twice: with 1 of 3
    // already chosen, the count would otherwise come to 4.
    clearSelection();
    for (std::size_t row = 0; row < docListArray_.size(); ++row) {
        docListArray_[row]->setSelected(true);
        selectedDocArray_.push_back(docListArray_[row]);
        selectedArray_.push_back(platform::IndexPath::indexPathForRow(static_cast<long>(row), 0));
    }
    reloadButtonLabel();
    reloadCancelButtonLabel();
    tableView_->reloadData();
}

void KibClearCacheViewController::cancelButtonClicked() {
    // The flags go first, over the whole list, because clearing the arrays leaves them untouched.
    for (const auto& document : docListArray_) document->setSelected(false);
    clearSelection();
    reloadButtonLabel();
    reloadCancelButtonLabel();
    tableView_->reloadData();
}

void KibClearCacheViewController::deleteButtonClicked() {
    if (selectedDocArray_.empty()) return;
    // The list shrinks before the table is told, because the table takes its row count from it:
    // with 2 of 5 chosen it must already answer 3 when the two rows are removed.
    std::erase_if(docListArray_, [this](const auto& document) {
        return std::find(selectedDocArray_.begin(), selectedDocArray_.end(), document) !=
               selectedDocArray_.end();
    });
    // These paths were recorded against the old order, which is what the table still shows at this
    // moment.
    tableView_->deleteRowsAtIndexPaths(selectedArray_, platform::TableViewRowAnimation::Middle);
    // The file manager gets a vector of its own, filled before clearSelection empties the
    // selection.
    KibFileManager::sharedInstence()->removeDoc(std::vector<std::shared_ptr<KibAttachment>>(
        selectedDocArray_.begin(), selectedDocArray_.end()));
    clearSelection();
    reloadButtonLabel();
    reloadCancelButtonLabel();
    // Deleting the last document brings up the empty view and takes away the select-all item.
    judgeEmpty();
    // The rows below the deleted ones moved up: each cell learns where it stands now.
    tableView_->reloadData();
}

void KibClearCacheViewController::openDocumentAt(platform::IndexPath path) {
    const auto row = static_cast<std::size_t>(path.row);
    if (path.row < 0 || row >= docListArray_.size()) return;
    const auto& document = docListArray_[row];
    // A path that is missing or not text becomes an empty string, which the test below treats as a
    // file that cannot be opened.
    const auto file = platform::Json::text(document->attachmentPath()).value_or("");
    auto preview = platform::DocumentInteractionController::interactionControllerWithURL(file);
    preview->setDelegate(platform::WeakRef<platform::DocumentInteractionControllerDelegate>(this));
    preview->setName(platform::Json::text(document->fileName()).value_or(""));
    // The empty path is tested first, so no preview is attempted for it; a preview that refuses to
    // show ends in the same error message.
    if (file.empty() || !preview->presentPreviewAnimated(true))
        platform::StatusOverlay::showErrorWithStatus(kCannotOpenFile, kCannotOpenDuration);
}

long KibClearCacheViewController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(docListArray_.size());
}

std::shared_ptr<platform::TableViewCell>
KibClearCacheViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                             platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<ZoneDocListCell>(
        table.dequeueReusableCellWithIdentifier(ZoneDocListCell::kReuseIdentifier));
    // A new cell is made when none waits for reuse, or when the waiting one is of another class.
    if (!cell) cell = ZoneDocListCell::fromLayout();
    // Set on reused and new cells alike, since the cell's button reaches this page only through
    // the delegate.
    cell->setDelegate(platform::WeakRef<ZoneDocListCellDelegate>(this));
    const auto row = static_cast<std::size_t>(path.row);
    // The cell gets its path along with the document, because that path is what it hands back when
    // its button is tapped.
    if (row < docListArray_.size()) cell->setAttachment(docListArray_[row], path);
    return cell;
}

std::optional<double> KibClearCacheViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath) {
    // The same constant as the table's row height in initView; the two should change together.
    return ZoneDocListCell::kHeight;
}

void KibClearCacheViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                    platform::IndexPath path) {
    // The highlight is removed at once, as a tap here opens the document and does not choose it.
    table.deselectRowAtIndexPath(path, true);
    openDocumentAt(path);
}
