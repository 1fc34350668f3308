#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/enrolment/attendance/WyxAdminNotSignUserCell.h"
#include "app/framework/base/TemplateViewController.h"
#include "app/framework/list/PullingRefreshTableViewDelegate.h"
#include "app/gateway/KibHTTPEngine.h"
#include "platform/ui/TableViewDataSource.h"

class PullingRefreshTableView;
class WyxAdminSignInfo;
class WyxAdminUserInfo;

// One list of a day's period: the trainees not signed in (filter 0) or signed in (filter 1), all
// in one page of 10000, loaded each time it appears and on a pull. A row opens the trainee's
// days.
class WyxClassSubstituteListController : public TemplateViewController,
                                         public PullingRefreshTableViewDelegate,
                                         public platform::TableViewDataSource,
                                         public platform::TableViewDelegate {
  public:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void setClassId(std::string classId) { classId_ = std::move(classId); }
    void setSignInfo(std::shared_ptr<WyxAdminSignInfo> info) { signInfo_ = std::move(info); }
    void setDayTimeKey(std::string key) { dayTimeKey_ = std::move(key); }
    const std::vector<std::shared_ptr<WyxAdminUserInfo>>& adminUserInfos() const {
        return adminUserInfos_;
    }
    void loadUsers();
    // Lays the list out again in the page's present bounds.
    virtual void fitToBounds();

    bool respondsTo(Operation operation) const override {
        return operation == Operation::DidStartRefreshing;
    }
    void pullingTableViewDidStartRefreshing(PullingRefreshTableView& table) override;
    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool decelerate) override;

  protected:
    virtual long long statusFilter() const = 0;
    virtual const char* emptyText() const = 0;
    virtual double tableBottomInset() const { return 0; }
    // Fills a row's cell after its trainee is set.
    virtual void styleCell(WyxAdminNotSignUserCell& cell) = 0;
    nlohmann::json date() const;
    unsigned dayTime() const;

    std::string classId_;
    std::shared_ptr<WyxAdminSignInfo> signInfo_;
    std::string dayTimeKey_;
    std::vector<std::shared_ptr<WyxAdminUserInfo>> adminUserInfos_;
    std::shared_ptr<PullingRefreshTableView> tableView_;
    KibHTTPEngine::Request userInfosReq_;
};
