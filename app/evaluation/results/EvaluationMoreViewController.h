#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/evaluation/results/EvaluationNotBaseViewController.h"
#include "platform/ui/TableViewDataSource.h"

class EvaluationDetailModel;

namespace platform {
class TableView;
}

// "评估详情": the overall satisfaction item, the first of the trainees' advice, and every item of
// the satisfaction template with its average; each opens its star distribution, the advice row
// the whole advice. It loads once, when opened.
class EvaluationMoreViewController : public EvaluationNotBaseViewController,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate {
  public:
    static constexpr const char* kTitle = "评估详情";
    static constexpr const char* kNoAdvice = "暂无";
    static constexpr double kLoadDelay = 0.01;

    void viewDidLoad() override;

    const std::vector<std::shared_ptr<EvaluationDetailModel>>& items() const { return items_; }
    const std::string& advice() const { return advice_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }

    void getData();
    void getFeedback();
    void showData();
    void showItemDetail(long index);
    void showFeedback();

    long numberOfSectionsInTableView(platform::TableView& table) override { return 2; }
    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    std::optional<double> tableView_heightForHeaderInSection(platform::TableView& table,
                                                             long section) override;
    std::optional<double> tableView_heightForFooterInSection(platform::TableView& table,
                                                             long section) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

  private:
    std::vector<std::shared_ptr<EvaluationDetailModel>> items_;
    std::string advice_;
    std::shared_ptr<platform::TableView> tableView_;
};
