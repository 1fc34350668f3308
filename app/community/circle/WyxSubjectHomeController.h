/*
 * Declares the table screen that lists a circle's subjects page by page. The controller is at once
 * the data source and delegate of its table and the delegate of the pull-to-refresh table, so
 * questions about rows, scroll events and refresh or load events all come back to this one object.
 * The loaded subjects, the paging state and the request are its shared state. An answer is handed
 * to a private handler together with the page it was asked for.
 */
#pragma once

#include <memory>
#include <vector>

#include "app/community/circle/WyxCirclePaging.h"
#include "app/framework/base/RootTemplateViewController.h"
#include "app/framework/list/PullingRefreshTableViewDelegate.h"
#include "platform/ui/TableViewDataSource.h"

// Forward declarations are enough here because these types appear only behind shared pointers and
// references; a source file that calls their methods has to include their headers.
class PullingRefreshTableView;
class WyxCircleHomeModel;
class WyxSubjects;

// The circle screen's "专题" tab: the subjects of the circle (or forum) of the circle context,
// twenty to a page, first asked for when the tab first shows. A subject opens as a circle
// screen of its own; the back button goes to the "全部" tab.
class WyxSubjectHomeController : public RootTemplateViewController,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate,
                                 public PullingRefreshTableViewDelegate {
  public:
    static constexpr const char* kEmptyText = "暂时还没有数据";
    // Equal to WyxCircleSubjectCell::kHeight but a separate constant, so a change to one does not
    // carry over to the other.
    static constexpr double kRowHeight = 70;
    static constexpr double kRowInset = 15;

    ~WyxSubjectHomeController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void loadDataAgain() override;
    void didBackButtonClicked() override;
    void requestSubjects();

    // Hands out a reference to the live list, not a copy: a caller that keeps it sees later
    // changes and must not use it after the controller is gone.
    const std::vector<std::shared_ptr<WyxCircleHomeModel>>& subjects() const { return subjects_; }
    const WyxCirclePaging& paging() const { return paging_; }
    const std::shared_ptr<PullingRefreshTableView>& tableView() const { return tableView_; }
    bool isFirstLoad() const { return isFirstLoad_; }

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_willDisplayCell(platform::TableView& table, platform::TableViewCell& cell,
                                   platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool decelerate) override;

    bool respondsTo(PullingRefreshTableViewDelegate::Operation operation) const override;
    void pullingTableViewDidStartRefreshing(PullingRefreshTableView& table) override;
    void pullingTableViewDidStartLoading(PullingRefreshTableView& table) override;
    std::optional<double> pullingTableViewRefreshingFinishedDate() override;

  private:
    // The page asked for travels with the answer, so it can be told apart from whatever paging_
    // holds by the time the answer comes.
    void subjectsArrived(const std::shared_ptr<WyxSubjects>& answer, long long askedPage);

    std::shared_ptr<PullingRefreshTableView> tableView_;
    WyxCirclePaging paging_;
    // Starts false, so a new controller does not report a first load until some code sets the
    // flag.
    bool isFirstLoad_ = false;
    std::vector<std::shared_ptr<WyxCircleHomeModel>> subjects_;
    std::shared_ptr<OrvHTTPRequest> subjectsReq_;
};
