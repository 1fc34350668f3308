/*
 * Loads one trainee's record and shows it in a table of two sections: name and status in the
 * first, six fields in the second. setClassId stores the ids and fetches; the answer reaches
 * setRecord, which replaces titles and values together, makes sure the table exists, then updates
 * the footer and reloads. Cell text and row height both come from shownValue, so they agree. The
 * info call and the handling of the receipt button are left to subclasses.
 */
#include "app/transfer/pages/KibTransferUserDetailViewController.h"

#include "app/gateway/OrvHTTPRequest.h"
#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/session/utility/Utility.h"
#include "app/transfer/KibTransferSide.h"
#include "app/transfer/KibTransferText.h"
#include "app/transfer/views/KibPickStatusCell.h"
#include "app/transfer/views/KibTransferLook.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/PercentEscapeSet.h"
#include "platform/foundation/URLEscaping.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"

namespace {

// Gives JSON null when there is no record, so a table built on loading can draw its name row
// before the first answer.
nlohmann::json transferUserDetailPageValueOf(const KibJsonObject* record, const char* key) {
    return record ? record->valueForKey(key) : nlohmann::json();
}

}  // namespace

void KibTransferUserDetailViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    navigationItem().setTitle(side_.userDetailTitle);
    setTitle(side_.userDetailTitle);
    setLeftBarButtonBack();
    if (buildsTableOnLoad()) buildTable();
}

// cancelReceipt does nothing unless a subclass overrides it, so a page with its own receipt call
// can stop it here.
void KibTransferUserDetailViewController::viewWillDisappear(bool animated) {
    TemplateViewController::viewWillDisappear(animated);
    if (fetchRequest_) fetchRequest_->cancel();
    cancelReceipt();
}

// Reached from viewDidLoad and from each setRecord; the early return keeps a second table from
// being laid over the first.
void KibTransferUserDetailViewController::buildTable() {
    if (detailTable_) return;
    detailTable_ = KibTransferLook::groupedTable(
        {0, 0, KibTransferLook::screenWidth(), KibTransferLook::screenHeight() - 64});
    detailTable_->setDataSource(this);
    detailTable_->setDelegate(this);
    view()->addSubview(detailTable_);
}

// The status text comes from the caller, not from the record, so fetching again leaves the first
// section's value as it is until setStatusString changes it.
void KibTransferUserDetailViewController::setClassId(const std::string& classId,
                                                     const std::string& userId,
                                                     const std::string& statusString) {
    classId_ = classId;
    userId_ = userId;
    statusString_ = statusString;
    fetch();
}

void KibTransferUserDetailViewController::showError(const OrvRequestError& error) {
    platform::StatusOverlay::showErrorWithStatus(error.message().value_or(""));
}

void KibTransferUserDetailViewController::fetch() {
    platform::WeakRef<KibTransferUserDetailViewController> weakSelf(this);
    fetchRequest_ = callInfo(
        classId_, userId_,
        [weakSelf](const Record& record) {
            if (auto self = weakSelf.lock()) self->setRecord(record);
        },
        [weakSelf](const OrvRequestError& error) {
            // showError is static and needs no page; the lock is only a test, so that no message
            // pops up for a page that is already gone.
            if (weakSelf.lock()) showError(error);
        });
}

// The order of these six values must match titles_ in setRecord, since both are read by the same
// row number. Company and telephone have fixed keys, while the other four keys come from the side.
std::vector<std::string> KibTransferUserDetailViewController::valuesOf(
    const KibJsonObject* record, const KibTransferSide& side) {
    const auto seconds =
        KibTransferText::seconds(transferUserDetailPageValueOf(record, side.dateKey));
    return {
        KibTransferText::text(transferUserDetailPageValueOf(record, "company")),
        KibTransferText::text(transferUserDetailPageValueOf(record, "telephone")),
        Utility::sharedInstence()->dateFormatter1()->stringFromDate(static_cast<double>(seconds)),
        KibTransferText::text(transferUserDetailPageValueOf(record, side.userAddrKey)),
        KibTransferText::text(transferUserDetailPageValueOf(record, side.tripsKey)),
        KibTransferText::text(transferUserDetailPageValueOf(record, side.remarkKey))};
}

// Titles and values are replaced together, six of each. Row 2, for example, pairs the side's time
// title with the formatted date.
void KibTransferUserDetailViewController::setRecord(Record record) {
    record_ = std::move(record);
    titles_ = {"公司", "手机号", side_.userTimeTitle, "车站/机场", "车次/航班", "备注"};
    values_ = valuesOf(record_.get(), side_);
    // Must come before the footer and the reload, which both use detailTable_; on a page that does
    // not build its table on loading, it is still null at the first record.
    buildTable();
    updateFooter();
    detailTable_->reloadData();
}

// Decided by the record's userStatus, not by statusString_, so changing the shown status text
// alone does not remove the button. A record that no longer waits clears the footer left by an
// earlier one.
void KibTransferUserDetailViewController::updateFooter() {
    if (!KibPickStatusCell::isWaiting(transferUserDetailPageValueOf(record_.get(), "userStatus"))) {
        detailTable_->setTableFooterView(nullptr);
        return;
    }
    auto button =
        KibTransferLook::button({0, 0, 0, 44}, kReceiptTitle, KibTransferLook::kGreenImage);
    button->setBackgroundColor(platform::Color::fromRGB255(69, 170, 119));
    button->addTarget(this, &KibTransferUserDetailViewController::didReceiptButtonClicked,
                      platform::control_events::TouchUpInside);
    detailTable_->setTableFooterView(KibTransferLook::buttonFooter(95, 30, button));
}

std::string KibTransferUserDetailViewController::telephoneAddress(const std::string& number) {
    return "tel://" +
           platform::URLEscaping::escape(number, platform::PercentEscapeSet::queryValue());
}

// Reads the number from the record rather than from values_, so the call does not depend on the
// order of the rows.
void KibTransferUserDetailViewController::KibPickDetailCellClickPhone() {
    platform::Application::sharedApplication().openURL(telephoneAddress(
        KibTransferText::text(transferUserDetailPageValueOf(record_.get(), "telephone"))));
}

// Before the first record values_ is empty, so the second section has no rows while the first
// already has its one.
long KibTransferUserDetailViewController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                          long section) {
    return section == 0 ? 1 : static_cast<long>(values_.size());
}

// A row past the end gives an empty text: with six values, row 6 returns "" instead of reading
// beyond the vector.
std::string KibTransferUserDetailViewController::shownValue(platform::IndexPath path) const {
    if (path.section == 0) return statusString_;
    const auto row = static_cast<std::size_t>(path.row);
    return row < values_.size() ? values_[row] : "";
}

std::shared_ptr<platform::TableViewCell>
KibTransferUserDetailViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                                     platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<KibPickDetailCell>(
        table.dequeueReusableCellWithIdentifier(KibPickDetailCell::kIdentifier));
    if (!cell) {
        cell = std::make_shared<KibPickDetailCell>();
        // Set only on creation, as a reused cell keeps its delegate.
        cell->setDelegate(this);
    }
    // titles_ is indexed without a check. This holds because the row count comes from values_,
    // which setRecord fills with as many entries.
    const auto title =
        path.section == 0
            ? KibTransferText::text(transferUserDetailPageValueOf(record_.get(), "userName"))
            : titles_[static_cast<std::size_t>(path.row)];
    cell->setTitle(title, shownValue(path));
    return cell;
}

std::optional<double> KibTransferUserDetailViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    // Measured from the same text the cell shows, so a change to shownValue reaches both.
    return KibTransferText::rowHeight(shownValue(path));
}

void KibTransferUserDetailViewController::tableView_didSelectRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
}
