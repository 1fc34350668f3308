/*
 * Declares a page that is at once the data source and delegate of its table, the delegate of the
 * table's header and the listener for pulls, so that rows, taps and refreshes all come back to one
 * object. The class set from outside shapes the table and the requests; the sign-up that the
 * requests bring back shapes the header, the title and the scan row.
 */
#pragma once

#include <memory>
#include <string>

#include "app/enrolment/attendance/WyxAdminSignTableHeadView.h"
#include "app/framework/base/TemplateViewController.h"
#include "app/framework/list/PullingRefreshTableViewDelegate.h"
#include "app/gateway/KibHTTPEngine.h"
#include "platform/ui/TableViewDataSource.h"

class KibClass;
class PullingRefreshTableView;
class WyxAdminSignUp;

// The administrator's sign-in home for the current period of the device: the status is asked
// when the class is given, each time the page appears, on a pull and from the network-error
// view, the last answer winning. Starting is refused for a class not begun ("1") or over ("2").
class AdminSignMainController : public TemplateViewController,
                                public WyxAdminSignTableHeadViewDelegate,
                                public PullingRefreshTableViewDelegate,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate {
  public:
    static constexpr const char* kTitle = "签到";
    static constexpr const char* kScanRow = "扫码签到";
    static constexpr const char* kDetailRow = "签到详情";
    static constexpr const char* kSignInRow = "我要签到";
    static constexpr const char* kNotBegun = "培训班还未开始";
    static constexpr const char* kOver = "培训班已结束";
    static constexpr const char* kNotStarted = "当前签到尚未发起";

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void loadDataAgain() override;

    // Replaces the class, reloads the rows and asks for the status at once. It works on the table,
    // so the view has to be loaded by then.
    void setTrainClass(std::shared_ptr<KibClass> klass);
    const std::shared_ptr<KibClass>& trainClass() const { return trainClass_; }
    const std::shared_ptr<WyxAdminSignUp>& currentSignUp() const { return currentSignUp_; }
    // Takes a null sign-up too, which the scan row treats as not started.
    void setCurrentSignUp(std::shared_ptr<WyxAdminSignUp> signUp);
    const std::shared_ptr<WyxAdminSignTableHeadView>& tableHeadView() const {
        return tableHeadView_;
    }

    void adminSignTableleHeadViewStartBtnClicked() override;
    void adminSignTableHeadViewInspectBtnClicked() override;

    // Names the one optional callback this page implements. Another one overridden here must be
    // added to the test, or the page goes on answering that it lacks it.
    bool respondsTo(Operation operation) const override {
        return operation == Operation::DidStartRefreshing;
    }
    void pullingTableViewDidStartRefreshing(PullingRefreshTableView& table) override;

    // Section 0 holds scanning and details, in that order; section 1, present for one role only,
    // holds the personal sign-in. Cell texts and taps both rely on these positions, so change them
    // together.
    long numberOfSectionsInTableView(platform::TableView& table) override;
    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool decelerate) override;

  private:
    void checkStatus();
    std::optional<std::string> classId() const;
    void push(std::shared_ptr<platform::ViewController> page);

    // Null until a class is set; the rows, the id and the start check each allow for that.
    std::shared_ptr<KibClass> trainClass_;
    std::shared_ptr<PullingRefreshTableView> tableView_;
    std::shared_ptr<WyxAdminSignTableHeadView> tableHeadView_;
    // Null until an answer brings one. Being non-null is not enough for a running sign-up: its
    // code must be a string.
    std::shared_ptr<WyxAdminSignUp> currentSignUp_;
    // Kept apart from the start request, so that a check made by a pull or a reappearance doesn't
    // replace the handle of a start still under way.
    KibHTTPEngine::Request checkRequest_;
    KibHTTPEngine::Request startSignRequest_;
};
