/*
 * Edits a transfer request as six single-row sections and sends it as a new entry or an update.
 * The side descriptor chooses titles, JSON keys and server details. Setting a request fills a map
 * of values by key; pickers and finished text rows write into that map, and submitting checks it,
 * builds a dictionary and passes it to the subclass's calls. The view must be loaded before a
 * request is set. While the page is on screen it also listens for typing in the station row to
 * show and close a list of hints.
 */
#include "app/transfer/pages/KibTransferFormViewController.h"

#include "app/gateway/OrvHTTPRequest.h"
#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/transfer/KibTransferSide.h"
#include "app/transfer/KibTransferText.h"
#include "app/transfer/model/KibTransferCode.h"
#include "app/transfer/pages/KibPickerTipsViewController.h"
#include "app/transfer/views/KibTransferLook.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

namespace {

constexpr const char* kDay = "yyyy-MM-dd";
constexpr const char* kTime = "HH:mm";
constexpr const char* kTransferFormPageDayTime = "yyyy-MM-dd HH:mm";
constexpr const char* kRemarkHint = "1.请填写房间号\n2.为便于统筹,请各学员本人自行填写";
// The picker's names and the codes they stand for, in the picker's order.
const char* const kPickerCodes[] = {"03", "01", "02", "04"};
// One key per row, in row order, used to build the cells. They are the same for both sides; the
// values themselves are stored under the side's valueKeys.
const char* const kRowKeys[] = {"arrivalDate", "arrivalTime",  "transportation",
                                "arivalAddr",  "vehicleTrips", "remark"};

nlohmann::json transferFormPageValueOf(const KibJsonObject* request, const char* key) {
    return request ? request->valueForKey(key) : nlohmann::json();
}

// The end-editing name has to stay third: viewWillAppear recognises it by its position.
const char* const kTextNotifications[] = {platform::UITextViewTextDidBeginEditingNotification,
                                          platform::UITextViewTextDidChangeNotification,
                                          platform::UITextViewTextDidEndEditingNotification};

}  // namespace

// The order of the names must match kPickerCodes, as a picked index is used in both: index 0 gives
// 汽车 and "03", index 1 gives 火车 and "01".
KibTransferFormViewController::KibTransferFormViewController(const KibTransferSide& side)
    : side_(side), transportations_{"汽车", "火车", "飞机"} {
    // The submit button sits at the foot of the full-height table, where a tab bar would be.
    setHidesBottomBarWhenPushed(true);
}

void KibTransferFormViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    const double width = KibTransferLook::screenWidth();
    table_ = KibTransferLook::groupedTable({0, 0, width, KibTransferLook::screenHeight() - 64});
    table_->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    auto submit = KibTransferLook::button({0, 0, 0, side_.submitHeight}, kSubmitTitle,
                                          KibTransferLook::kExitImage);
    submit->addTarget(this, &KibTransferFormViewController::didApplyButtonClicked,
                      platform::control_events::TouchUpInside);
    table_->setTableFooterView(KibTransferLook::buttonFooter(100, 40, submit));
    table_->setDataSource(this);
    table_->setDelegate(this);
    view()->addSubview(table_);
}

std::map<std::string, std::string> KibTransferFormViewController::valuesOf(
    const KibJsonObject* request, const KibTransferSide& side) {
    std::map<std::string, std::string> values;
    const auto date = transferFormPageValueOf(request, side.dateKey);
    // A date that is not a number leaves both rows empty, so the required-row check stops a submit
    // until they are picked, rather than a default date being sent.
    const bool timed = date.is_number();
    values[side.valueKeys[0]] = timed ? KibTransferText::format(date, kDay) : "";
    values[side.valueKeys[1]] = timed ? KibTransferText::format(date, kTime) : "";
    const auto code = transferFormPageValueOf(request, side.transportationKey);
    // The code is read as a string only once it has a known name; reading JSON null as a string
    // would throw. An unknown code becomes empty, so the user has to choose again.
    values[side.valueKeys[2]] =
        KibTransferCode::transportationName(code).empty() ? "" : code.get<std::string>();
    values[side.valueKeys[3]] =
        KibTransferText::text(transferFormPageValueOf(request, side.addrKey));
    values[side.valueKeys[4]] =
        KibTransferText::text(transferFormPageValueOf(request, side.tripsKey));
    values[side.valueKeys[5]] =
        KibTransferText::text(transferFormPageValueOf(request, side.remarkKey));
    return values;
}

void KibTransferFormViewController::setRequest(Request request) {
    request_ = std::move(request);
    // Remembered separately because request_ is replaced by the built request on submit and would
    // then be non-null for a new entry too.
    isUpdate_ = request_ != nullptr;
    titles_.assign(side_.formTitles.begin(), side_.formTitles.end());
    keys_.assign(std::begin(kRowKeys), std::end(kRowKeys));
    values_ = valuesOf(request_.get(), side_);
    setTitle(isUpdate_ ? side_.formUpdateTitle : side_.formNewTitle);
    navigationItem().setTitle(title());
    setLeftBarButtonBack();
    // The table exists only after viewDidLoad, and titles_, keys_ and values_ must be filled
    // before it asks for cells.
    table_->reloadData();
}

std::string KibTransferFormViewController::valueKey(long row) const {
    // The range check guards the array index; the six valid rows are 0 to 5.
    return row >= 0 && row < kRows ? side_.valueKeys[static_cast<std::size_t>(row)] : "";
}

// Cells are made when the table first asks for them, so a row that has not been shown yet gives
// null here.
std::shared_ptr<KibApplyCell> KibTransferFormViewController::cellAt(int row) const {
    const auto found = cells_.find(row);
    return found == cells_.end() ? nullptr : found->second;
}

std::shared_ptr<platform::TableViewCell>
KibTransferFormViewController::tableView_cellForRowAtIndexPath(platform::TableView&,
                                                               platform::IndexPath path) {
    // Each form row is a section of its own so that it can carry a title as its header; from here
    // on "row" means the section index.
    const long row = path.section;
    // Cells are kept per row instead of being reused, so typed text survives scrolling and a row
    // can be found by number. The stored value is read only when the cell is first made; later
    // changes to what is shown go through setRowText.
    auto& cell = cells_[row];
    if (!cell) {
        const auto& value = values_[valueKey(row)];
        // The transport row stores a code but shows its name: a stored "01" must not appear on
        // screen as such.
        const auto content = row == 2 ? KibTransferCode::transportationName(value) : value;
        cell = std::make_shared<KibApplyCell>(keys_.at(static_cast<std::size_t>(row)), content);
    }
    // The tag and index path carry the row number, which the cell's callbacks hand back as
    // path.section.
    cell->textView()->setTag(row);
    cell->textView()->setPlaceholder(row == kRows - 1 ? kRemarkHint : "");
    cell->setIndexPath({row, 0}, this);
    return cell;
}

std::optional<double> KibTransferFormViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    return path.section == kRows - 1 ? KibApplyCell::kRemarkHeight : KibApplyCell::kRowHeight;
}

std::shared_ptr<platform::View> KibTransferFormViewController::tableView_viewForHeaderInSection(
    platform::TableView&, long section) {
    const double width = KibTransferLook::screenWidth();
    auto header = std::make_shared<platform::View>(platform::Rect{0, 0, width, 35});
    header->setBackgroundColor(platform::Color::clearColor());
    auto label = KibTransferLook::label({10, 15, width - 20, 20}, 15, 0.467);
    label->setText(titles_.at(static_cast<std::size_t>(section)));
    header->addSubview(label);
    return header;
}

void KibTransferFormViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                      platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    // Ending the edit first lets a row being typed report its text and takes the keyboard away
    // before a picker appears.
    if (auto* window = platform::Application::sharedApplication().keyWindow())
        window->endEditing(true);
    // The picker callbacks do not say which row they serve, so the choice is recorded before
    // either picker is shown.
    selectedIndexPath_ = path;
    if (path.section == 0 || path.section == 1) {
        const auto mode =
            path.section == 0 ? platform::DatePickerMode::Date : platform::DatePickerMode::Time;
        if (!datePicker_) datePicker_ = JixDatePicker::initWithDatePickerMode(mode, this);
        // One date picker serves both the day and the time row, so the mode is set again each
        // time; an existing picker would otherwise keep the mode of the last row.
        datePicker_->setDatePickerMode(mode);
        datePicker_->show();
    } else if (path.section == 2) {
        if (!transportationPicker_)
            transportationPicker_ = JixPicker::initWithTitles(transportations_, this);
        transportationPicker_->show();
    }
}

void KibTransferFormViewController::setRowText(long row, const std::string& text) {
    if (auto cell = cellAt(static_cast<int>(row))) cell->textView()->setText(text);
}

void KibTransferFormViewController::datePickerDidPickedDate(double date) {
    // A date can only belong to row 0 or 1; without a selection, or with another row selected, it
    // is dropped.
    if (!selectedIndexPath_) return;
    const long row = selectedIndexPath_->section;
    if (row != 0 && row != 1) return;
    const auto text = platform::DateFormatter(row == 0 ? kDay : kTime).stringFromDate(date);
    setRowText(row, text);
    // Stored here as well as shown, so the value is kept even if the row has no cell.
    values_[valueKey(row)] = text;
}

void KibTransferFormViewController::picker(JixPicker&, long index) {
    // The limit is the number of names shown, three, so accepted indexes are 0 to 2 and both
    // lookups stay in range.
    if (!selectedIndexPath_ || index < 0 || index >= static_cast<long>(transportations_.size()))
        return;
    const long row = selectedIndexPath_->section;
    setRowText(row, transportations_[static_cast<std::size_t>(index)]);
    // The code, not the name, is stored: picking index 2 shows 飞机 and stores "02".
    values_[valueKey(row)] = kPickerCodes[index];
}

void KibTransferFormViewController::applyCellBeginEditAtIndexPath(platform::IndexPath path) {
    table_->scrollToRowAtIndexPath(path, platform::TableViewScrollPosition::Bottom, true);
}

void KibTransferFormViewController::applyCellEndEditAtIndexPath(platform::IndexPath path,
                                                                const std::string& content) {
    // Text rows reach values_ through this call, which is why submitting has to end editing first.
    values_[valueKey(path.section)] = content;
}

void KibTransferFormViewController::keyboardWillMoveFrom(double, double to, double) {
    auto table = table_;
    platform::View::animateWithDuration(0.25, [table, to] {
        auto frame = table->frame();
        // The height is the new position less 64, with origin and width kept: a move to 400 leaves
        // a table 336 high.
        table->setFrame({frame.origin.x, frame.origin.y, frame.size.width, to - 64});
    });
}

void KibTransferFormViewController::relayOutTabBar() {
    // The kit's tab bar follows the pages' hidesBottomBarWhenPushed only when it lays out.
    if (auto* tabs = tabBarController()) tabs->view()->setNeedsLayout();
}

void KibTransferFormViewController::viewWillAppear(bool animated) {
    TemplateViewController::viewWillAppear(animated);
    relayOutTabBar();
    // Keyboard and text observers are added on each appearance and removed on each disappearance;
    // the two must stay paired or callbacks would pile up.
    addKeyboardObserver();
    auto self = platform::sharedFrom(this);
    // The notification block holds the page weakly, so the registered block does not keep it
    // alive.
    platform::WeakRef<KibTransferFormViewController> weak(this);
    for (const char* name : kTextNotifications) {
        // This compares pointers, not characters, which works because name comes from the same
        // array.
        const bool ended = name == kTextNotifications[2];
        platform::NotificationCenter::defaultCenter().addObserver(
            self, name, nullptr, [weak, ended](const platform::Notification& note) {
                if (auto page = weak.lock()) page->textViewNote(note.object, ended);
            });
    }
}

void KibTransferFormViewController::viewWillDisappear(bool animated) {
    TemplateViewController::viewWillDisappear(animated);
    relayOutTabBar();
    removeKeyboardObserver();
    for (const char* name : kTextNotifications)
        platform::NotificationCenter::defaultCenter().removeObserver(this, name);
    // The hints may have been added to the navigation controller's view, where they would stay
    // visible after this page has gone.
    removeTipsViewController();
    // The side decides whether leaving drops a request still on its way; otherwise it runs on, and
    // its callbacks check that the page still exists.
    if (!side_.formCancelsOnLeave) return;
    if (applySendRequest_) applySendRequest_->cancel();
    if (updateSendRequest_) updateSendRequest_->cancel();
}

void KibTransferFormViewController::textViewNote(const void* sender, bool ended) {
    auto station = cellAt(kStationRow);
    // The observers are registered without a sender filter, so notes from other text views arrive
    // too; only the station row's own view may drive the hints.
    if (!station || sender != station->textView().get()) return;
    const auto& text = station->textView()->text();
    // Once typing ends or the text is cleared there is nothing to match, so the list is closed.
    if (ended || text.empty()) {
        removeTipsViewController();
        return;
    }
    showTips(text);
}

void KibTransferFormViewController::showTips(const std::string& keyword) {
    // The list is built at the first keystroke and reused for the following ones; only the keyword
    // changes until it is removed.
    if (!tips_) {
        tips_ = platform::make<KibPickerTipsViewController>();
        auto& hints = *tips_->view();
        hints.setFrame(
            {10, 74, KibTransferLook::screenWidth() - 20, table_->frame().size.height - 75});
        hints.layer().setCornerRadius(5);
        hints.layer().setShadowColor(platform::Color::blackColor());
        hints.layer().setShadowOpacity(0.7);
        hints.layer().setShadowOffset({2, 2});
        hints.layer().setShadowRadius(4);
        // The page owns the list and the list owns these blocks, so a strong reference to the page
        // would form a cycle and neither would be freed.
        platform::WeakRef<KibTransferFormViewController> weak(this);
        tips_->setNoResultBlock([weak] {
            if (auto page = weak.lock()) page->removeTipsViewController();
        });
        tips_->setSelectResultBlock([weak](const std::string& name) {
            auto page = weak.lock();
            if (!page) return;
            // This changes the shown text only; values_ takes it when the row reports the end of
            // editing.
            page->setRowText(kStationRow, name);
            page->removeTipsViewController();
        });
        // With a navigation controller the list is placed in its view, above this page's own;
        // removal works the same for both hosts.
        if (auto* navigation = navigationController()) {
            navigation->view()->addSubview(tips_->view());
        } else {
            view()->addSubview(tips_->view());
        }
    }
    // The hints may close themselves when nothing matches.
    auto tips = tips_;
    tips->setKeyword(keyword);
}

void KibTransferFormViewController::removeTipsViewController() {
    if (!tips_) return;
    tips_->view()->removeFromSuperview();
    // A tapped hint removes its own list: the list lives until the tap has been handled.
    platform::RunLoop::main().post([gone = std::move(tips_)] {});
    tips_.reset();
}

// Checks the rows from top to bottom and stops at the first empty one, naming its title in the
// error; the last row, the remark, may be empty. Nothing is returned unless all required rows are
// filled.
std::optional<nlohmann::json> KibTransferFormViewController::checkedDictionary() {
    nlohmann::json dictionary = nlohmann::json::object();
    std::string date;
    for (long row = 0; row < kRows; ++row) {
        const auto& value = values_[valueKey(row)];
        if (row != kRows - 1 && value.empty()) {
            platform::StatusOverlay::showErrorWithStatus("请填写" +
                                                         titles_[static_cast<std::size_t>(row)]);
            return std::nullopt;
        }
        if (row == 0) {
            date = value;
        } else if (row == 1) {
            // Row 0 has already set the day, so this makes the single string that
            // kTransferFormPageDayTime parses: a day, one space, then a time such as "08:30".
            date += " " + value;
        } else {
            dictionary[valueKey(row)] = value;
        }
    }
    const auto seconds = platform::DateFormatter(kTransferFormPageDayTime).dateFromString(date);
    // The two date rows go out as one number under the side's date key, in milliseconds: 60
    // seconds becomes 60000.
    dictionary[side_.dateKey] = KibTransferCode::millisecondsFromSeconds(seconds.value_or(0));
    dictionary["trainId"] = classId_;
    return dictionary;
}

void KibTransferFormViewController::didApplyButtonClicked() {
    // The row being typed reports its text before the rows are checked.
    if (auto* window = platform::Application::sharedApplication().keyWindow())
        window->endEditing(true);
    auto dictionary = checkedDictionary();
    if (!dictionary) return;
    // The built request replaces the one being edited; isUpdate_ stays as it was, so send still
    // picks the right call.
    request_ = makeRequest(*dictionary);
    send(request_);
}

void KibTransferFormViewController::send(const Request& request) {
    platform::WeakRef<KibTransferFormViewController> weak(this);
    auto done = [weak](const std::string&) {
        // The locked reference keeps the page alive through the callback, even while it is being
        // popped. If it has already gone, nothing is reported.
        auto page = weak.lock();
        if (!page) return;
        // The opener hears of the save before the pop starts, so it can act before it is shown
        // again.
        page->reportSaved();
        if (auto* navigation = page->navigationController())
            navigation->popViewControllerAnimated(true);
    };
    auto failed = [weak](const OrvRequestError& error) {
        // The page is locked just to test that it still exists; an error without a message shows
        // an empty text, and the form stays open with its values.
        if (weak.lock()) platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
    };
    // Each kind of call keeps its own handle, which viewWillDisappear uses to cancel it.
    if (isUpdate_) {
        updateSendRequest_ = callUpdate(request, done, failed);
    } else {
        applySendRequest_ = callApply(request, done, failed);
    }
}
