/*
 * Shows one transfer request in three table sections: the person, the travel rows and a status row
 * supplied by the subclass. Setting a request turns its JSON fields into ready texts once, and the
 * table callbacks then read those texts for both cells and heights. A side descriptor chooses the
 * JSON keys and titles, so the same code serves different kinds of transfer. Editing goes back to
 * the owning page, which is held weakly.
 */
#include "app/transfer/pages/KibTransferDetailViewController.h"

#include "app/gateway/model/KibJsonObject.h"
#include "app/transfer/KibTransferSide.h"
#include "app/transfer/KibTransferText.h"
#include "app/transfer/model/KibTransferCode.h"
#include "app/transfer/pages/KibTransferStateViewController.h"
#include "app/transfer/views/KibPickDetailCell.h"
#include "app/transfer/views/KibTransferLook.h"
#include "platform/ui/Button.h"

namespace {

constexpr const char* kOther = "其他";

// A missing request yields JSON null, so the text helpers are called the same way with or without
// a request.
nlohmann::json valueOf(const KibJsonObject* request, const char* key) {
    return request ? request->valueForKey(key) : nlohmann::json();
}

}  // namespace

void KibTransferDetailViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    detailTable_ = KibTransferLook::groupedTable(
        {0, 0, KibTransferLook::screenWidth(), KibTransferLook::screenHeight() - 104});
    auto edit = KibTransferLook::button({0, 0, 0, 44}, kEditTitle, KibTransferLook::kExitImage);
    edit->addTarget(this, &KibTransferDetailViewController::didEditButtonClicked,
                    platform::control_events::TouchUpInside);
    detailTable_->setTableFooterView(KibTransferLook::buttonFooter(100, 40, edit));
    detailTable_->setDataSource(this);
    detailTable_->setDelegate(this);
    view()->addSubview(detailTable_);
}

// The order of this list is the row order and must match the side's detailTitles, since both are
// read by the same row index. One timestamp fills the first two rows, as day and as time.
std::vector<std::string> KibTransferDetailViewController::valuesOf(const KibJsonObject* request,
                                                                   const KibTransferSide& side) {
    const auto date = valueOf(request, side.dateKey);
    return {KibTransferText::format(date, "yyyy-MM-dd"),
            KibTransferText::format(date, "HH:mm"),
            KibTransferCode::transportationName(valueOf(request, side.transportationKey), kOther),
            KibTransferText::text(valueOf(request, side.addrKey)),
            KibTransferText::text(valueOf(request, side.tripsKey)),
            KibTransferText::text(valueOf(request, side.remarkKey))};
}

// The table is created in viewDidLoad, so the view must be loaded before this call. Titles and
// values are replaced together before the reload, because the callbacks read both.
void KibTransferDetailViewController::setRequest(Request request) {
    request_ = std::move(request);
    titles_.assign(side_.detailTitles.begin(), side_.detailTitles.end());
    values_ = valuesOf(request_.get(), side_);
    detailTable_->reloadData();
}

void KibTransferDetailViewController::didEditButtonClicked() {
    // The current request goes along, so the form opens filled with it; if the owner is gone, the
    // tap does nothing.
    if (auto owner = owner_.lock()) owner->createRequest(request_);
}

long KibTransferDetailViewController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                      long section) {
    // Before a request has been set, values_ is empty and the middle section has no rows;
    // afterwards it has six, while the other two sections keep one each.
    return section == 1 ? static_cast<long>(values_.size()) : 1;
}

std::string KibTransferDetailViewController::shownValue(platform::IndexPath path) const {
    // The person's phone number is read straight from the request, as it is not among the travel
    // values.
    if (path.section == 0) return KibTransferText::text(valueOf(request_.get(), "telephone"));
    const auto row = static_cast<std::size_t>(path.row);
    return row < values_.size() ? values_[row] : "";
}

std::shared_ptr<platform::TableViewCell>
KibTransferDetailViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                                 platform::IndexPath path) {
    if (path.section == 2) return statusCell(table);
    auto cell = std::dynamic_pointer_cast<KibPickDetailCell>(
        table.dequeueReusableCellWithIdentifier(KibPickDetailCell::kIdentifier));
    if (!cell) cell = std::make_shared<KibPickDetailCell>();
    // Section 0 uses the person's name as the title; the travel rows index titles_ directly, so it
    // needs at least as many entries as values_.
    const auto title = path.section == 0
                           ? KibTransferText::text(valueOf(request_.get(), "userName"))
                           : titles_[static_cast<std::size_t>(path.row)];
    cell->setTitle(title, shownValue(path));
    return cell;
}

std::optional<double> KibTransferDetailViewController::tableView_heightForRowAtIndexPath(
    platform::TableView&, platform::IndexPath path) {
    if (path.section == 2) return statusRowHeight();
    // Measured from the same text the cell shows, so a long remark and its row height stay in
    // step.
    return KibTransferText::rowHeight(shownValue(path));
}

void KibTransferDetailViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                        platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
}
