#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/ViewController.h"

// The station names that contain what the trainee has typed into a form's station row, read
// once from the "stations" resource; a tap hands the name back.
class KibPickerTipsViewController : public platform::ViewController,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate {
  public:
    static constexpr const char* kCellIdentifier = "UITableViewCell";

    void viewDidLoad() override;

    // Keeps the names that contain the keyword exactly, in the resource's order; an empty
    // keyword keeps none. Nothing kept tells the no-result callback.
    void setKeyword(const std::string& keyword);
    const std::string& keyword() const { return keyword_; }
    void setNoResultBlock(std::function<void()> block) { noResultBlock_ = std::move(block); }
    void setSelectResultBlock(std::function<void(const std::string&)> block) {
        selectResultBlock_ = std::move(block);
    }

    // The names of a station list ("string-array" of "item"s under any root), trimmed, blanks
    // dropped; none for a missing or unreadable file.
    static std::vector<std::string> stationsFromResource();

    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    const std::vector<std::string>& stationsList() const { return stationsList_; }
    const std::vector<std::string>& dataList() const { return dataList_; }

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

  private:
    std::shared_ptr<platform::TableView> tableView_;
    std::vector<std::string> stationsList_;
    std::vector<std::string> dataList_;
    std::string keyword_;
    std::function<void()> noResultBlock_;
    std::function<void(const std::string&)> selectResultBlock_;
};
