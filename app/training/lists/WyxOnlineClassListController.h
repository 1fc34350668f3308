#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "platform/ui/TableViewDataSource.h"

class KibPage;
class WyxRevClass;
class WyxRevClassList;

namespace platform {
class TableView;
class TemplateCellHeightCalculator;
}  // namespace platform

// "我的线上培训班": the user's online classes under way, then the past ones, from two requests
// sent together; each success rebuilds the list. A past class not finished opens its details
// alone with the enrol-again button; any other class opens its tab bar. Both are presented
// modally a moment after the tap.
class WyxOnlineClassListController : public TemplateViewController,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate {
  public:
    static constexpr const char* kTitle = "我的线上培训班";
    static constexpr const char* kEmpty = "没有线上培训班";
    static constexpr double kPresentDelay = 0.1;
    static constexpr double kFinished = 100;

    WyxOnlineClassListController();
    ~WyxOnlineClassListController() override;

    void viewDidLoad() override;
    void requestOnlineClasses();
    void cookData();
    void gotoOnlineTrainClass(const std::shared_ptr<WyxRevClass>& klass, bool isHistory);
    void onlineClassReSignUpSuccess();
    void loadDataAgain() override { requestOnlineClasses(); }

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

    const std::vector<std::shared_ptr<WyxRevClass>>& goingClasses() const { return goingClasses_; }
    const std::vector<std::shared_ptr<WyxRevClass>>& historyClasses() const {
        return historyClasses_;
    }
    const std::vector<std::shared_ptr<WyxRevClass>>& onlineClasses() const {
        return onlineClasses_;
    }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    const OrvHTTPEngine::Request& goingReq() const { return goingReq_; }
    const OrvHTTPEngine::Request& historyReq() const { return historyReq_; }
    bool goingReqSuc() const { return goingReqSuc_; }
    bool historyReqSuc() const { return historyReqSuc_; }

  private:
    void buildTable();
    // One of the two requests; its reply or failure lands in the fields of its kind.
    OrvHTTPEngine::Request requestClasses(bool isHistory);
    void didReceive(bool isHistory, const std::shared_ptr<WyxRevClassList>& list);
    void didFail(bool isHistory);

    std::shared_ptr<KibPage> page_;
    std::vector<std::shared_ptr<WyxRevClass>> goingClasses_;
    std::vector<std::shared_ptr<WyxRevClass>> historyClasses_;
    std::vector<std::shared_ptr<WyxRevClass>> onlineClasses_;
    OrvHTTPEngine::Request goingReq_;
    OrvHTTPEngine::Request historyReq_;
    bool goingReqSuc_ = false;
    bool historyReqSuc_ = false;
    std::shared_ptr<platform::TableView> tableView_;
    std::unique_ptr<platform::TemplateCellHeightCalculator> heights_;
};
