/*
 * Declares the screen that is its own table data source, table delegate, search bar delegate and
 * refresh listener, so all its events meet in one object with one set of state. Callers hand it a
 * course, which starts the loading; the accessors expose the results for reading. The private
 * vectors form a chain: members_ feeds the sections, and the sections feed the search.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "app/framework/list/PullingRefreshTableViewDelegate.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableViewDataSource.h"

class KibClass;
class KibPage;
class KibUser;
class PullingRefreshTableView;

// The older alumni list: a class's members in sections by the initial of their names, with an
// index, and a search by the initials of the typed text.
class KibAlumniViewController : public TemplateViewController,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate,
                                public platform::SearchBarDelegate,
                                public PullingRefreshTableViewDelegate {
  public:
    static constexpr const char* kClassName = "KibAlumniViewController";
    static constexpr const char* kTitle = "通讯录";
    static constexpr const char* kSearchHint = "请输入关键字";
    static constexpr const char* kNoAlumniKey = "NoAlumni";
    // The number of users asked for per page; a reply with fewer marks the end of the list.
    static constexpr long long kPageSize = 400000;
    static constexpr double kRowHeight = 55;
    static constexpr double kHeaderHeight = 20;

    KibAlumniViewController();
    ~KibAlumniViewController() override;

    void viewDidLoad() override;
    // Stores the course and requests its members at once; it may be called before the view has
    // loaded.
    void setCourse(std::shared_ptr<KibClass> course);
    void getAlumniListRequest();
    void loadDataAgain() override;
    // The members whose name initials begin with the key's, in section order.
    void search(const std::string& key);

    long numberOfSectionsInTableView(platform::TableView& table) override;
    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    std::optional<double> tableView_heightForHeaderInSection(platform::TableView& table,
                                                             long section) override;
    std::shared_ptr<platform::View> tableView_viewForHeaderInSection(platform::TableView& table,
                                                                     long section) override;
    std::vector<std::string> sectionIndexTitlesForTableView(platform::TableView& table) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool decelerate) override;
    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;

    bool searchBar_shouldChangeTextInRange(platform::SearchBar& bar, platform::Utf16Range range,
                                           const std::string& replacement) override;
    void searchBar_textDidChange(platform::SearchBar& bar, const std::string& text) override;
    void searchBarSearchButtonClicked(platform::SearchBar& bar) override;

    bool respondsTo(Operation operation) const override;
    void pullingTableViewDidStartRefreshing(PullingRefreshTableView& table) override;

    // The outer index is the section and the inner one the row; the title of section i is
    // sectionArray()[i].
    const std::vector<std::vector<std::shared_ptr<KibUser>>>& sortedUserArray() const {
        return sortedUserArray_;
    }
    const std::vector<std::string>& sectionArray() const { return sectionArray_; }
    // Holds the matches of the latest search and keeps them after the search ends, so read it
    // together with isSearching().
    const std::vector<std::shared_ptr<KibUser>>& searchUserArray() const {
        return searchUserArray_;
    }
    bool isSearching() const { return isSearching_; }
    const std::shared_ptr<platform::SearchBar>& searchBar() const { return searchBar_; }
    const std::shared_ptr<PullingRefreshTableView>& table() const { return table_; }

  private:
    // Runs the search, turns search mode on and reloads the table, in that order.
    void showSearch(const std::string& key);
    // Null when the path lies outside the list now shown.
    std::shared_ptr<KibUser> memberAt(platform::IndexPath path) const;

    // May be null; the request then carries no class id.
    std::shared_ptr<KibClass> course_;
    // Holds the page to ask for next: 1 at the start and on a refresh, and one past the reported
    // page after a reply.
    std::shared_ptr<KibPage> page_;
    // The users in the order they arrived, across pages; the sections are rebuilt from this list
    // after each successful reply.
    std::vector<std::shared_ptr<KibUser>> members_;
    std::vector<std::vector<std::shared_ptr<KibUser>>> sortedUserArray_;
    // Parallel to sortedUserArray_ and always replaced with it; it serves both the headers and the
    // index at the side.
    std::vector<std::string> sectionArray_;
    std::vector<std::shared_ptr<KibUser>> searchUserArray_;
    // True from the first typed text until the bar is cleared.
    bool isSearching_ = false;
    // Null until viewDidLoad builds it, like the search bar.
    std::shared_ptr<PullingRefreshTableView> table_;
    std::shared_ptr<platform::SearchBar> searchBar_;
    // The latest list request; a new request overwrites it.
    OrvHTTPEngine::Request getUserListRequest_;
};
