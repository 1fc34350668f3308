/*
 * Declares a table screen that is its own data source and delegate. It keeps its activities in one
 * vector, next to a page object and a weak link to a request. reloadData() goes straight to
 * getActivities(), and two private handlers stand ready for a reply or a failure.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/framework/base/WyxTemplateViewController.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "platform/ui/TableViewDataSource.h"

// Only shared pointers to these types are named here, so declarations are enough; code that uses
// the objects behind them must include their own headers.
class KibPage;
class WyxActivities;
class WyxActivity;
class WyxTemplateTableView;

// "我的积分": the activities for which the user earned points, twenty a page, with pull-down
// refresh and pull-up loading of the next page.
class WyxPointListViewController : public WyxTemplateViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate {
  public:
    static constexpr const char* kClassName = "WyxPointListViewController";
    static constexpr const char* kTitle = "我的积分";
    static constexpr long kPageSize = 20;
    static constexpr double kRowHeight = 83;

    void initNav() override;
    void initData() override;
    void initView() override;
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    void reloadData() override { getActivities(); }

    void getActivities();

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

    // Returns a reference to the screen's own vector, so a caller that keeps it sees later
    // changes; copy it to hold a fixed list.
    const std::vector<std::shared_ptr<WyxActivity>>& activites() const { return activites_; }
    const std::shared_ptr<KibPage>& page() const { return page_; }
    const std::shared_ptr<WyxTemplateTableView>& tableView() const { return tableView_; }
    OrvHTTPEngine::Request request() const { return request_.lock(); }

  private:
    void activitiesArrived(const std::shared_ptr<WyxActivities>& reply);
    void requestFailed();

    std::shared_ptr<WyxTemplateTableView> tableView_;
    std::shared_ptr<KibPage> page_;
    std::vector<std::shared_ptr<WyxActivity>> activites_;
    // Held weakly, so the screen does not keep the request alive: once its last owner lets go,
    // request() returns null.
    std::weak_ptr<OrvHTTPRequest> request_;
};
