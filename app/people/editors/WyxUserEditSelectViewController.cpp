#include "app/people/editors/WyxUserEditSelectViewController.h"

#include "platform/foundation/Json.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"

void WyxUserEditSelectViewController::viewDidLoad() {
    WyxUserEditTextViewController::viewDidLoad();
    textField()->removeFromSuperview();
    navigationItem().setRightBarButtonItem(
        platform::BarButtonItem::withTitle(kSaveTitle, platform::BarButtonItemStyle::Plain, this,
                                           &WyxUserEditSelectViewController::confirm));
    tableView_ = std::make_shared<platform::TableView>(view()->bounds());
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
    tableView_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(
        static_cast<platform::TableViewDataSource*>(this)));
    tableView_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(
        static_cast<platform::TableViewDelegate*>(this)));
    view()->addSubview(tableView_);
}

void WyxUserEditSelectViewController::setItems(nlohmann::json items) {
    items_ = items.is_array() ? std::move(items) : nlohmann::json::array();
    chosen_.reset();
    if (tableView_) tableView_->reloadData();
}

std::string WyxUserEditSelectViewController::textAt(long row, const char* key) const {
    if (row < 0 || row >= static_cast<long>(items_.size())) return "";
    return platform::Json::text(items_[static_cast<std::size_t>(row)], key).value_or("");
}

std::optional<long> WyxUserEditSelectViewController::checkedRow() const {
    if (chosen_) return chosen_;
    for (long row = 0; row < static_cast<long>(items_.size()); ++row) {
        if (textAt(row, "name") == oldValue()) return row;
    }
    return std::nullopt;
}

void WyxUserEditSelectViewController::confirm() {
    const auto row = checkedRow();
    if (!row) return;
    save(textAt(*row, "code"), textAt(*row, "name"));
}

long WyxUserEditSelectViewController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(items_.size());
}

std::shared_ptr<platform::TableViewCell>
WyxUserEditSelectViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                                 platform::IndexPath path) {
    auto cell = table.dequeueReusableCellWithIdentifier("cellId");
    if (!cell) {
        cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default,
                                                         "cellId");
    }
    cell->textLabel()->setText(textAt(path.row, "name"));
    cell->setAccessoryType(checkedRow() == path.row
                               ? platform::TableViewCellAccessoryType::Checkmark
                               : platform::TableViewCellAccessoryType::None);
    return cell;
}

void WyxUserEditSelectViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                        platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    chosen_ = path.row;
    table.reloadData();
}
