#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "app/framework/list/PullingRefreshTableViewDelegate.h"
#include "app/gateway/KibHTTPEngine.h"
#include "platform/ui/TableViewDataSource.h"

namespace platform {
class Button;
}

class PullingRefreshTableView;
class WyxAdminUserInfo;
class WyxStuSignUp;

// One trainee's days in the class, period by period; a period not signed gets the two marks,
// and the confirm sends every non-zero period in walk order (earlier statuses as well).
class WyxAdminPersonSignStatusController : public TemplateViewController,
                                           public platform::TableViewDataSource,
                                           public platform::TableViewDelegate,
                                           public PullingRefreshTableViewDelegate {
  public:
    static constexpr const char* kEmpty = "没有签到数据";
    static constexpr double kConfirmHeight = 50;

    void viewDidLoad() override;
    void setClassId(std::string classId) { classId_ = std::move(classId); }
    void setUserInfo(std::shared_ptr<WyxAdminUserInfo> info);
    void loadData();
    const std::vector<std::shared_ptr<WyxStuSignUp>>& signUps() const { return signUps_; }
    // Writes a mark into the day's period (0, 1, 2); another period changes nothing.
    void mark(std::size_t day, unsigned period, unsigned status);
    // The batch elements {"signStatus", "signDate", "time"} of every non-zero period, with the
    // counts of 1s and 2s.
    static nlohmann::json batchOf(const std::vector<std::shared_ptr<WyxStuSignUp>>& days,
                                  long long& onBehalf, long long& leave);
    void certainBtnClicked();

    long numberOfSectionsInTableView(platform::TableView& table) override;
    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::shared_ptr<platform::View> tableView_viewForHeaderInSection(platform::TableView& table,
                                                                     long section) override;
    std::optional<double> tableView_heightForHeaderInSection(platform::TableView& table,
                                                             long section) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool decelerate) override;

    bool respondsTo(Operation operation) const override {
        return operation == Operation::DidStartRefreshing;
    }
    void pullingTableViewDidStartRefreshing(PullingRefreshTableView& table) override;
    const std::shared_ptr<PullingRefreshTableView>& tableView() const { return tableView_; }
    // The confirm button, shown while a period is not signed.
    const std::shared_ptr<platform::Button>& certainBtn() const { return certainBtn_; }

  private:
    void loaded(const std::vector<std::shared_ptr<WyxStuSignUp>>& items);
    void layoutConfirm();
    void sendBatch(const nlohmann::json& batch);
    std::string userId() const;

    std::string classId_;
    std::shared_ptr<WyxAdminUserInfo> userInfo_;
    std::vector<std::shared_ptr<WyxStuSignUp>> signUps_;
    std::shared_ptr<PullingRefreshTableView> tableView_;
    std::shared_ptr<platform::Button> certainBtn_;
    KibHTTPEngine::Request personSignUpsReq_;
    KibHTTPEngine::Request batchesRequest_;
};
