#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "app/people/addressbook/AddressBookModel.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableViewDataSource.h"

class KibClass;
class KibUser;

namespace platform {
class TableView;
class TemplateCellHeightCalculator;
}  // namespace platform

// The class menu's "通讯录": the whole class in one request, one section per company ordered by
// the company's initial, filtered by name (as written, case and all) while the person types.
class AddressBookViewController : public TemplateViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate,
                                  public platform::SearchBarDelegate {
  public:
    static constexpr const char* kClassName = "AddressBookViewController";
    static constexpr const char* kTitle = "通讯录";
    static constexpr const char* kSearchHint = "请输入关键字";
    static constexpr const char* kEmpty = "暂无通讯录";
    static constexpr double kFirstRefreshDelay = 0.01;
    using Groups = std::vector<std::shared_ptr<AddressBookModel>>;
    using Users = std::vector<std::shared_ptr<KibUser>>;

    AddressBookViewController();
    ~AddressBookViewController() override;

    // The members' companies in ascending order of their initials (companies of one initial in
    // the order met), each company's members in the order given. Members without a company
    // make one group of their own, keyed "#".
    static Groups groupsOf(const Users& users);
    // The members whose name holds the text as it is written.
    static Users named(const Groups& groups, const std::string& text);

    void viewDidLoad() override;
    void setCourse(std::shared_ptr<KibClass> course) { course_ = std::move(course); }
    void refreshData();
    void getNextPage();
    void getData(bool refresh);
    const Groups& groupData(const Users& users);
    void searchKeyword(const std::string& text);

    long numberOfSectionsInTableView(platform::TableView& table) override;
    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    std::optional<double> tableView_heightForHeaderInSection(platform::TableView& table,
                                                             long section) override;
    std::optional<double> tableView_heightForFooterInSection(platform::TableView& table,
                                                             long section) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    void searchBar_textDidChange(platform::SearchBar& bar, const std::string& text) override;
    void searchBarSearchButtonClicked(platform::SearchBar& bar) override;
    void searchBarCancelButtonClicked(platform::SearchBar& bar) override;

    const Groups& allArray() const { return allArray_; }
    const Groups& currentArray() const { return currentArray_; }
    long currentPage() const { return currentPage_; }
    const std::shared_ptr<platform::SearchBar>& searchBar() const { return searchBar_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }

  private:
    void replied(const nlohmann::json& reply);
    void endRefreshing();
    std::shared_ptr<KibUser> memberAt(platform::IndexPath path) const;

    std::shared_ptr<KibClass> course_;
    Groups allArray_;
    Groups currentArray_;
    long currentPage_ = 1;
    bool isBusy_ = false;
    std::shared_ptr<platform::SearchBar> searchBar_;
    std::shared_ptr<platform::TableView> tableView_;
    std::unique_ptr<platform::TemplateCellHeightCalculator> heights_;
    OrvHTTPEngine::Request request_;
};
