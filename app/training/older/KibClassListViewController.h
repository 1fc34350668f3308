/*
 * Declares a page that serves as data source, delegate and pull-down delegate of its own table, so
 * rows, taps, scrolling and refreshes come back to one object. Loads go through getCourseList,
 * which sends page_ and keeps the request handle; the reply ends up in courseArray_, from which
 * the row methods answer. viewDidLoad has to run before any load method, since it creates the page
 * object and the table they use.
 */
#pragma once

#include <memory>
#include <vector>

#include "app/framework/base/RootTemplateViewController.h"
#include "app/framework/list/PullingRefreshTableViewDelegate.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "platform/ui/TableViewDataSource.h"

// Forward declarations are enough here, as the header just holds or passes these by pointer or
// reference.
class KibClass;
class KibClassList;
class KibPage;
class PullingRefreshTableView;

// "我的培训班", the older list of all the user's classes in one request of 200, refreshed by a
// pull-down only. A class that has not started ("class_checked" "1") opens nothing; any other
// opens its forum in the class drawer.
class KibClassListViewController : public RootTemplateViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate,
                                   public PullingRefreshTableViewDelegate {
  public:
    static constexpr const char* kClassName = "KibClassListViewController";
    static constexpr const char* kTitle = "我的培训班";
    static constexpr const char* kEmptyText = "还没加入培训班";
    // Sent with page number 1 on each load; no method here moves on to a second page.
    static constexpr long kPageSize = 200;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    void getCourseList();
    // Goes back to page 1 and marks the table as refreshing before it loads; use this for a reload
    // instead of getCourseList alone.
    void updateClassList();
    void loadDataAgain() override;

    const std::vector<std::shared_ptr<KibClass>>& courseArray() const { return courseArray_; }
    // Null until viewDidLoad has run, as is page().
    const std::shared_ptr<PullingRefreshTableView>& courseTable() const { return courseTable_; }
    const std::shared_ptr<KibPage>& page() const { return page_; }

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool decelerate) override;
    bool respondsTo(Operation operation) const override;
    void pullingTableViewDidStartRefreshing(PullingRefreshTableView& table) override;
    std::optional<double> pullingTableViewRefreshingFinishedDate() override;

  private:
    void classesArrived(const std::shared_ptr<KibClassList>& list);
    void requestFailed(const OrvRequestError& error);

    std::shared_ptr<KibPage> page_;
    // Holds no null pointers, because classesArrived filters them out; keep it so, as the row
    // methods dereference without a check.
    std::vector<std::shared_ptr<KibClass>> courseArray_;
    std::shared_ptr<PullingRefreshTableView> courseTable_;
    // The latest request, kept so that viewWillDisappear can cancel it.
    OrvHTTPEngine::Request getClassListRequest_;
};
