/*
 * Declares a page that keeps its rows in two forms, the flat users_ and the grouped userGroups_,
 * with selectIndex_ telling which of them the table shows. The page is its own table data source,
 * table delegate and search delegate. setCourse has to be called before the first request, which
 * goes out shortly after viewDidLoad, because the course supplies the class id. Later changes of
 * order go through sortByKeyNum, and the mode reported by selectIndex follows only when the rows
 * arrive.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "app/people/addressbook/WyxAlumniArrangement.h"
#include "app/people/addressbook/WyxAlumniSortKey.h"
#include "platform/ui/SearchController.h"
#include "platform/ui/TableViewDataSource.h"

class KibClass;
class KibPage;
class KibUser;
class KibUserGroup;
class WyxAlumniSearchResultController;
class WyxPopUpView;

namespace platform {
class Button;
class TableView;
class TemplateCellHeightCalculator;
}  // namespace platform

// "通讯录": every member of a face-to-face class in one request, ordered by region, company or
// department by their initials, or in the server's groups; searched by name through a search
// controller whose results page shares the rows; a row opens the member's detail.
class WyxAlumniListViewController : public TemplateViewController,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate,
                                    public platform::SearchControllerDelegate {
  public:
    static constexpr const char* kClassName = "WyxAlumniListViewController";
    static constexpr const char* kTitle = "通讯录";
    static constexpr const char* kSortTitle = "排序";
    static constexpr const char* kSearchHint = "请输入关键字";
    static constexpr const char* kGroupsBusy = "获取分通讯录中";
    static constexpr const char* kNoGroups = "没有分组数据";
    static constexpr const char* kRestricted = "抱歉 ，本培训班通讯录仅限认证用户查阅！";
    // The server's message code on which the list request shows kRestricted and leaves the page.
    static constexpr std::int64_t kRestrictedCode = 96211;
    // Large enough to ask for a class in a single page; members beyond this number would not be
    // requested.
    static constexpr long kPageSize = 10000;
    // In seconds, counted from the end of viewDidLoad's setup.
    static constexpr double kFirstRequestDelay = 0.01;
    // The minimum row height, equal to the height the cell gives itself in its constructor.
    static constexpr double kRowHeight = 125;

    WyxAlumniListViewController();
    ~WyxAlumniListViewController() override;

    void viewDidLoad() override;
    void setCourse(std::shared_ptr<KibClass> course) { course_ = std::move(course); }
    const std::shared_ptr<KibClass>& course() const { return course_; }

    void togglePopUpView();
    // Takes a menu row number as the mode. The change may complete later, so selectIndex can still
    // return the old mode right after the call.
    void sortByKeyNum(unsigned long mode);
    void getAlumniListRequest();
    void getGroupUserList();
    // Repeats only the member request; its success handler then restores the current mode.
    void loadDataAgain() override { getAlumniListRequest(); }

    // The row height for a measured height: 125 up to 125, else one more than measured.
    static double rowHeightFor(double measured);

    long numberOfSectionsInTableView(platform::TableView& table) override;
    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    // Refreshes the results page with the current navigation, course and members before it is
    // shown.
    void willPresentSearchController(platform::SearchController& controller) override;

    const std::vector<std::shared_ptr<KibUser>>& users() const { return users_; }
    const std::vector<std::shared_ptr<KibUserGroup>>& userGroups() const { return userGroups_; }
    unsigned long selectIndex() const { return selectIndex_; }
    const std::vector<std::string>& items() const { return items_; }
    // Null until the sort menu is first opened.
    const std::shared_ptr<WyxPopUpView>& popUpView() const { return popUpView_; }
    const std::shared_ptr<platform::SearchController>& searchController() const {
        return searchController_;
    }
    const std::shared_ptr<WyxAlumniSearchResultController>& resultsPage() const { return results_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    WyxAlumniArrangement& arrangement() { return arrangement_; }

  private:
    void initNav();
    void initData();
    void initView();
    void buildSearch();
    WyxPopUpView& sortMenu();
    // Null for a path outside the rows of the current mode.
    std::shared_ptr<KibUser> memberAt(platform::IndexPath path) const;
    // The menu marks the mode the rows are in (a mode whose rows never came is not).
    void showModeInMenu();
    std::string classId() const;
    // Tells which rows are on screen, not which were last asked for: it stays false while the
    // groups are loading.
    bool inGroupMode() const { return selectIndex_ == WyxAlumniSortKey::kGroups; }

    std::shared_ptr<KibClass> course_;
    // Holds no null entries, and keeps its members while the groups are shown.
    std::vector<std::shared_ptr<KibUser>> users_;
    // Also free of null groups, though a group may have no member list. Replaced whole by each
    // successful group request.
    std::vector<std::shared_ptr<KibUserGroup>> userGroups_;
    std::shared_ptr<KibPage> page_;
    // The mode of the rows now shown, written only when a new order or set of groups is delivered.
    unsigned long selectIndex_ = 0;
    std::vector<std::string> items_;
    std::shared_ptr<WyxPopUpView> popUpView_;
    std::shared_ptr<platform::Button> sortButton_;
    std::shared_ptr<platform::SearchController> searchController_;
    std::shared_ptr<WyxAlumniSearchResultController> results_;
    OrvHTTPEngine::Request getUserListRequest_;
    // Set only while a group request is running, which is how sortByKeyNum knows whether there is
    // one to cancel.
    OrvHTTPEngine::Request getGroupUserListRequest_;
    std::shared_ptr<platform::TableView> tableView_;
    // Created from tableView_ in initView, so no height can be measured before that.
    std::unique_ptr<platform::TemplateCellHeightCalculator> heights_;
    // Orders users_ for the modes other than groups. sortByKeyNum cancels its pending work before
    // starting anything new.
    WyxAlumniArrangement arrangement_;
};
