/*
 * Puts a table of entries where the base page has its text view and feeds the base page's save.
 * The mark is not stored: it is worked out by comparing entry names with the old value held by the
 * base class, so a tap and an opener's setOldValue both move it through that one string. Beside
 * it, selectedCode_ keeps the code of a tapped entry, which editUserDic hands to the save.
 */
#include "app/people/editors/WyxUserEditSelectViewController.h"

#include "platform/foundation/Json.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

namespace {

constexpr const char* kCellId = "NationCellId";

}  // namespace

// The base version runs first and adds the save button; as hasTextView is false here, it stops
// before making a text view.
void WyxUserEditSelectViewController::viewDidLoad() {
    WyxUserEditTextViewController::viewDidLoad();
    tableView_ = std::make_shared<platform::TableView>(view()->bounds());
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
    tableView_->setDataSource(platform::WeakRef<platform::TableViewDataSource>(
        static_cast<platform::TableViewDataSource*>(this)));
    tableView_->setDelegate(platform::WeakRef<platform::TableViewDelegate>(
        static_cast<platform::TableViewDelegate*>(this)));
    tableView_->setTableFooterView(std::make_shared<platform::View>());
    view()->addSubview(tableView_);
}

void WyxUserEditSelectViewController::setItems(nlohmann::json items) {
    // Anything but an array becomes an empty one, so the row counts and index lookups can rely on
    // an array.
    items_ = items.is_array() ? std::move(items) : nlohmann::json::array();
    if (tableView_) tableView_->reloadData();
}

void WyxUserEditSelectViewController::oldValueChanged() {
    if (tableView_) tableView_->reloadData();
}

void WyxUserEditSelectViewController::nothingToSend() {
    platform::StatusOverlay::showErrorWithStatus(kNothingChosen);
}

std::string WyxUserEditSelectViewController::nameAt(long row) const {
    if (row < 0 || row >= static_cast<long>(items_.size())) return "";
    return platform::Json::text(items_[static_cast<std::size_t>(row)], "name").value_or("");
}

// The first match wins when names repeat. With the names 男 and 女 and the old value 女, row 0
// differs and row 1 is returned.
std::optional<long> WyxUserEditSelectViewController::checkedRow() const {
    for (long row = 0; row < static_cast<long>(items_.size()); ++row) {
        if (nameAt(row) == oldValue()) return row;
    }
    return std::nullopt;
}

std::string WyxUserEditSelectViewController::value() const {
    return oldValue();
}

nlohmann::json WyxUserEditSelectViewController::editUserDic() const {
    nlohmann::json code = selectedCode_;
    // A tapped code goes first; without a tap the code comes from the marked row, so saving an
    // untouched page sends the present choice again. With the old value 男 and an entry of code 1
    // and name 男, the number 1 is sent.
    if (code.is_null()) {
        const auto row = checkedRow();
        if (!row) return nullptr;
        code = items_[static_cast<std::size_t>(*row)].value("code", nlohmann::json());
    }
    return nlohmann::json{{"userId", userId()}, {editKey(), code}};
}

long WyxUserEditSelectViewController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(items_.size());
}

std::shared_ptr<platform::TableViewCell>
WyxUserEditSelectViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                                 platform::IndexPath path) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCellId);
    if (!cell) {
        cell = std::make_shared<platform::TableViewCell>(platform::TableViewCellStyle::Default,
                                                         kCellId);
        cell->textLabel()->setFont(platform::Font::systemFontOfSize(17));
        cell->textLabel()->setTextColor(platform::Color::colorWithWhite(0.196, 1));
    }
    cell->textLabel()->setText(nameAt(path.row));
    // An empty checkedRow equals no row. None is set explicitly because a reused cell may still
    // carry the mark of its former row.
    cell->setAccessoryType(checkedRow() == path.row
                               ? platform::TableViewCellAccessoryType::Checkmark
                               : platform::TableViewCellAccessoryType::None);
    return cell;
}

void WyxUserEditSelectViewController::tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                                                        platform::IndexPath path) {
    table.deselectRowAtIndexPath(path, true);
    if (path.row < 0 || path.row >= static_cast<long>(items_.size())) return;
    const auto& item = items_[static_cast<std::size_t>(path.row)];
    // Name and code have to change together: the mark follows the name, while editUserDic prefers
    // the stored code over the mark.
    setOldValue(nameAt(path.row));
    selectedCode_ = item.value("code", nlohmann::json());
    table.reloadData();
}
