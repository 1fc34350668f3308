/*
 * Declares a results controller that is data source and delegate of its own table as well as the
 * updater of a search controller. The owner supplies the course, the full member list, the sort
 * mode and the two outside controllers through setters, then typing drives the rest. Two lists are
 * kept apart: the pool that is searched and the sorted matches that are shown.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "app/people/addressbook/WyxAlumniArrangement.h"
#include "platform/ui/SearchController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/WeakRef.h"

class KibClass;
class KibUser;

namespace platform {
class NavigationController;
class TableView;
// A declaration is enough for the unique_ptr member below because the constructor and destructor
// are defined in the source file.
class TemplateCellHeightCalculator;
}  // namespace platform

// The address book's search results: the members whose name holds the typed text, whatever its
// case (no pinyin), in region order unless told another, each opening the member's detail on
// the address book's own navigation.
class WyxAlumniSearchResultController : public TemplateViewController,
                                        public platform::TableViewDataSource,
                                        public platform::TableViewDelegate,
                                        public platform::SearchResultsUpdating {
  public:
    WyxAlumniSearchResultController();
    ~WyxAlumniSearchResultController() override;

    void viewDidLoad() override;

    // The members of the name filter, in the given order: the lower-cased name holds the
    // lower-cased text. An empty text matches nobody.
    static std::vector<std::shared_ptr<KibUser>> matching(
        const std::vector<std::shared_ptr<KibUser>>& users, const std::string& text);

    // Called by the search controller when its text changes; reads the text from the search bar of
    // the controller passed in, not from searchVC_.
    void updateSearchResultsForSearchController(platform::SearchController& controller) override;
    // Reorders the present matches by a WyxAlumniSortKey mode and leaves selectIndex unchanged.
    void sortByKeyNum(unsigned long mode);

    void setCourse(std::shared_ptr<KibClass> course) { course_ = std::move(course); }
    // Needs the table, so call it after viewDidLoad.
    void setUsers(std::vector<std::shared_ptr<KibUser>> users);
    const std::vector<std::shared_ptr<KibUser>>& users() const { return users_; }
    const std::vector<std::shared_ptr<KibUser>>& searchUsers() const { return searchUsers_; }
    unsigned long selectIndex() const { return selectIndex_; }
    // Takes effect at the next search; the rows already shown are not sorted again.
    void setSelectIndex(unsigned long index) { selectIndex_ = index; }
    void setSearchVC(const std::shared_ptr<platform::SearchController>& controller) {
        searchVC_ = controller;
    }
    void setNavVC(platform::WeakRef<platform::NavigationController> navigation) {
        navVC_ = std::move(navigation);
    }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    // Handed out by mutable reference, which is valid only as long as this controller lives.
    WyxAlumniArrangement& arrangement() { return arrangement_; }

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;

  private:
    // Sorts by the mode and swaps the result in through a callback, so searchUsers may still hold
    // the old rows when this returns.
    void arrange(const std::vector<std::shared_ptr<KibUser>>& users, unsigned long mode);
    // The member at a row of searchUsers_, or null when the row is out of range.
    std::shared_ptr<KibUser> memberAt(platform::IndexPath path) const;

    std::shared_ptr<KibClass> course_;
    // The pool each search filters; a search never changes which members it holds.
    std::vector<std::shared_ptr<KibUser>> users_;
    // The matches in sorted order, and the source of the row count.
    std::vector<std::shared_ptr<KibUser>> searchUsers_;
    // The sort mode for new searches; 0 is WyxAlumniSortKey::kRegion.
    unsigned long selectIndex_ = 0;
    // Weak, as is navVC_, so this controller keeps neither of them alive; both must be locked
    // before use.
    std::weak_ptr<platform::SearchController> searchVC_;
    platform::WeakRef<platform::NavigationController> navVC_;
    std::shared_ptr<platform::TableView> tableView_;
    // Built from tableView_ in viewDidLoad and null until then.
    std::unique_ptr<platform::TemplateCellHeightCalculator> heights_;
    WyxAlumniArrangement arrangement_;
};
