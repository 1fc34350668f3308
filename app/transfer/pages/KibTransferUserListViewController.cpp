/*
 * Sorts the records of one request into sections by status and lists them. setRequest regroups and
 * reloads; sections_ and sectionTitles_ run in parallel, so one section index serves both. Tapping
 * a row opens a detail page for that record, with the section's title as its status text.
 * receiptSent does not change the list itself but has the owner page fetch, and the list is
 * regrouped when the owner hands it the new request.
 */
#include "app/transfer/pages/KibTransferUserListViewController.h"

#include "app/gateway/model/KibJsonObject.h"
#include "app/transfer/KibTransferSide.h"
#include "app/transfer/model/KibTransferCode.h"
#include "app/transfer/pages/KibTransferStateViewController.h"
#include "app/transfer/pages/KibTransferUserDetailViewController.h"
#include "app/transfer/views/KibTransferLook.h"
#include "app/transfer/views/KibUserPickCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

void KibTransferUserListViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    table_ = KibTransferLook::groupedTable(
        {0, 0, KibTransferLook::screenWidth(), KibTransferLook::screenHeight() - 104});
    table_->setTableHeaderView(headerView());
    table_->setDataSource(this);
    table_->setDelegate(this);
    view()->addSubview(table_);
}

// The time column starts at 200 and is 100 wide, like the count in the section headers below it.
// The rule starts at 43.5 and is 0.5 high, so it ends exactly at the bottom edge of 44.
std::shared_ptr<platform::View> KibTransferUserListViewController::headerView() const {
    const double width = KibTransferLook::screenWidth();
    auto header = std::make_shared<platform::View>(platform::Rect{0, 0, width, 44});
    header->setBackgroundColor(platform::Color::whiteColor());
    auto name = KibTransferLook::centredLabel({10, 10, 100, 20}, 17, 0.196, false);
    name->setText("姓名");
    auto time = KibTransferLook::centredLabel({200, 10, 100, 20}, 17, 0.196, false);
    time->setText(side_.timeColumnTitle);
    auto rule = std::make_shared<platform::View>(platform::Rect{0, 43.5, width, 0.5});
    rule->setBackgroundColor(platform::Color::colorWithWhite(0.7));
    header->addSubview(name);
    header->addSubview(time);
    header->addSubview(rule);
    return header;
}

// Sections follow the side's listOrder, and records keep their given order within a section. With
// an order of "3", "4" and records of status "4", "3", "4", the first section holds the second
// record and the next one holds the first and third. Null records and those with a status outside
// listOrder are left out.
std::vector<KibTransferUserListViewController::Records> KibTransferUserListViewController::group(
    const Records& records, const KibTransferSide& side, std::vector<std::string>& titles) {
    std::vector<Records> sections;
    // The caller passes a member that still holds the titles of the previous grouping; keeping
    // them would shift every title against its section.
    titles.clear();
    for (const char* status : side.listOrder) {
        Records bucket;
        for (const auto& record : records) {
            if (record && record->valueForKey("userStatus") == status) bucket.push_back(record);
        }
        // Skipping before both pushes keeps the two vectors equally long. If no record has status
        // "3", the title for "4" moves to index 0 along with its section.
        if (bucket.empty()) continue;
        sections.push_back(std::move(bucket));
        titles.push_back(KibTransferCode::statusLabel(status));
    }
    return sections;
}

// A null request gives no records and so no sections, which is also the condition for the empty
// view. That condition is passed on every call, so the empty view follows each new request. The
// sections must be replaced before the reload, because the table reads its counts and rows from
// them.
void KibTransferUserListViewController::setRequest(Request request) {
    request_ = std::move(request);
    sections_ = group(request_ ? recordsOf(*request_) : Records{}, side_, sectionTitles_);
    showEmptyViewWhen(sections_.empty(), view()->bounds(), side_.emptyListText);
    table_->reloadData();
}

void KibTransferUserListViewController::receiptSent() {
    // The owner is held weakly, so a receipt that comes after the owner is gone does nothing.
    if (auto owner = owner_.lock()) owner->fetch();
}

long KibTransferUserListViewController::numberOfSectionsInTableView(platform::TableView&) {
    return static_cast<long>(sections_.size());
}

long KibTransferUserListViewController::tableView_numberOfRowsInSection(platform::TableView&,
                                                                        long section) {
    // at() throws for a section out of range instead of reading past the vector.
    return static_cast<long>(sections_.at(static_cast<std::size_t>(section)).size());
}

std::shared_ptr<platform::TableViewCell>
KibTransferUserListViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                                   platform::IndexPath path) {
    auto cell = std::dynamic_pointer_cast<KibUserPickCell>(
        table.dequeueReusableCellWithIdentifier(KibUserPickCell::kIdentifier));
    if (!cell) cell = std::make_shared<KibUserPickCell>();
    // Runs for new and reused cells alike, since a reused one still carries the content of an
    // earlier row.
    fill(*cell, sections_.at(static_cast<std::size_t>(path.section))
                    .at(static_cast<std::size_t>(path.row)));
    return cell;
}

std::shared_ptr<platform::View> KibTransferUserListViewController::tableView_viewForHeaderInSection(
    platform::TableView&, long section) {
    const auto index = static_cast<std::size_t>(section);
    auto header =
        std::make_shared<platform::View>(platform::Rect{0, 0, KibTransferLook::screenWidth(), 30});
    header->setBackgroundColor(platform::Color::clearColor());
    auto title = KibTransferLook::label({10, 10, side_.sectionTitleWidth, 20}, 16, 0.196, true);
    title->setText(sectionTitles_.at(index));
    auto count = KibTransferLook::label({200, 10, 100, 20}, 16, 0.196, true);
    count->setTextAlignment(platform::TextAlignment::Right);
    // Counts only the records grouped here: a section of three shows "3人", right-aligned so that
    // it ends at 300.
    count->setText(std::to_string(sections_.at(index).size()) + "人");
    header->addSubview(title);
    header->addSubview(count);
    return header;
}

// The record needs no null check, because group drops null entries.
void KibTransferUserListViewController::tableView_didSelectRowAtIndexPath(
    platform::TableView& table, platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    const auto& record =
        sections_.at(static_cast<std::size_t>(path.section)).at(static_cast<std::size_t>(path.row));
    auto detail = makeDetail();
    detail->setListener(this);
    // This call already starts the fetch, so the listener is set before it and the page is pushed
    // after it. A userId that is not a string becomes "", since get<std::string> would throw on
    // another JSON type. The section title can serve as the status text because all records of a
    // section share one status.
    detail->setClassId(classId_,
                       record->valueForKey("userId").is_string()
                           ? record->valueForKey("userId").get<std::string>()
                           : "",
                       sectionTitles_.at(static_cast<std::size_t>(path.section)));
    if (auto* navigation = navigationController()) navigation->pushViewController(detail, true);
}
