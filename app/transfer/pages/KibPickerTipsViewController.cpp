/*
 * Suggests station names while the trainee types. Loading the view reads the full list once; each
 * new keyword then rebuilds the shorter list that the table shows. The outcome goes back through
 * two callbacks, one for no match and one for a tapped name. The view has to be loaded before a
 * keyword is set, since there are no names to search until then.
 */
#include "app/transfer/pages/KibPickerTipsViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/XMLDictionary.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

void KibPickerTipsViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    tableView_ =
        std::make_shared<platform::TableView>(view()->bounds(), platform::TableViewStyle::Plain);
    tableView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    tableView_->registerClass<platform::TableViewCell>(kCellIdentifier);
    view()->addSubview(tableView_);
    stationsList_ = stationsFromResource();
}

std::vector<std::string> KibPickerTipsViewController::stationsFromResource() {
    std::vector<std::string> names;
    const auto path = platform::Bundle::main().pathForResource("stations", "xml");
    if (!path) return names;
    const auto root = platform::XMLDictionary::dictionaryWithXMLFile(*path);
    // The root is const, and nlohmann's const operator[] must not be given a missing key, so the
    // key is tested first.
    if (!root || !root->is_object() || !root->contains("string-array")) return names;
    for (const auto& item :
         platform::XMLDictionary::arrayValueForKey((*root)["string-array"], "item")) {
        // An entry that is not plain text is skipped, as get<std::string> would throw on it.
        if (item.is_string()) names.push_back(item.get<std::string>());
    }
    return names;
}

void KibPickerTipsViewController::setKeyword(const std::string& keyword) {
    keyword_ = keyword;
    // Matches are sought in the full list each time, not in the last result, so deleting a
    // character can bring names back.
    dataList_.clear();
    if (!keyword.empty()) {
        for (const auto& name : stationsList_) {
            // A plain substring match at any position: of 北京, 北京南 and 上海, the keyword 北京 keeps the
            // first two and 南 keeps only the second.
            if (name.find(keyword) != std::string::npos) dataList_.push_back(name);
        }
    }
    if (tableView_) tableView_->reloadData();
    // Runs after the table has reloaded, and for an empty keyword too, since that keeps no names.
    if (dataList_.empty() && noResultBlock_) noResultBlock_();
}

long KibPickerTipsViewController::tableView_numberOfRowsInSection(platform::TableView&, long) {
    return static_cast<long>(dataList_.size());
}

std::shared_ptr<platform::TableViewCell>
KibPickerTipsViewController::tableView_cellForRowAtIndexPath(platform::TableView& table,
                                                             platform::IndexPath path) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier, path);
    // A row past the end of the list still returns a cell, but its text is not set.
    if (path.row < static_cast<long>(dataList_.size()))
        cell->textLabel()->setText(dataList_[static_cast<std::size_t>(path.row)]);
    return cell;
}

void KibPickerTipsViewController::tableView_didSelectRowAtIndexPath(platform::TableView&,
                                                                    platform::IndexPath path) {
    // The row is checked against the current list, and a tap does nothing while no callback is
    // set.
    if (path.row >= static_cast<long>(dataList_.size()) || !selectResultBlock_) return;
    // A copy: the callback removes these hints.
    auto block = selectResultBlock_;
    block(dataList_[static_cast<std::size_t>(path.row)]);
}
