#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "platform/ui/SearchController.h"
#include "platform/ui/TableViewDataSource.h"

class KibClass;
class KibPage;

namespace platform {
class TableView;
class TemplateCellHeightCalculator;
}  // namespace platform

// "我的面授培训班": every face-to-face class of the user in one reply, filtered on the phone by
// the search field at the table's head (no dimming, no separate result list). A class under
// review opens its enrolment details without the submit button; any other its class home.
class WyxClassListMoreController : public TemplateViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate,
                                   public platform::SearchResultsUpdating {
  public:
    static constexpr const char* kTitle = "我的面授培训班";
    static constexpr const char* kSearchHint = "请输入关键字";

    WyxClassListMoreController();
    ~WyxClassListMoreController() override;

    void viewDidLoad() override;
    void requestAllClasses();
    void loadDataAgain() override { requestAllClasses(); }
    void updateSearchResultsForSearchController(platform::SearchController& controller) override;

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;

    const std::vector<std::shared_ptr<KibClass>>& courseArray() const { return courseArray_; }
    const std::vector<std::shared_ptr<KibClass>>& searchCourses() const { return searchCourses_; }
    const std::shared_ptr<platform::SearchController>& searchController() const {
        return searchController_;
    }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    const OrvHTTPEngine::Request& classesRequest() const { return classesRequest_; }
    // The rows shown: the matches while a search with text is active, else every class.
    const std::vector<std::shared_ptr<KibClass>>& shownClasses() const;

  private:
    void buildTable();
    void buildSearch();

    std::shared_ptr<KibPage> page_;
    std::vector<std::shared_ptr<KibClass>> courseArray_;
    std::vector<std::shared_ptr<KibClass>> searchCourses_;
    OrvHTTPEngine::Request classesRequest_;
    std::shared_ptr<platform::SearchController> searchController_;
    std::shared_ptr<platform::TableView> tableView_;
    std::unique_ptr<platform::TemplateCellHeightCalculator> heights_;
};
