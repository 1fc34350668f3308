/*
 * Declares a controller that is its own table's data source and delegate and keeps the loaded
 * advice in one growing list. refreshData and getNextPage are the two ways in: each sets the
 * cursor and then calls getData, which sends the request. The answer reaches the private
 * feedbackArrived, the one place where the list changes.
 */
#pragma once

#include <memory>
#include <vector>

#include "app/evaluation/EvaluationPageCursor.h"
#include "app/evaluation/results/EvaluationNotBaseViewController.h"
#include "platform/ui/TableViewDataSource.h"

class EvaluationFeedbackModel;

namespace platform {
class TableView;
}

// "学员反馈": every piece of the trainees' advice, 10 a page, pulled down to start again and up
// for the next page until the last.
class EvaluationFeedbackViewController : public EvaluationNotBaseViewController,
                                         public platform::TableViewDataSource,
                                         public platform::TableViewDelegate {
  public:
    static constexpr const char* kTitle = "学员反馈";
    static constexpr const char* kEmpty = "暂无学员反馈";
    static constexpr double kLoadDelay = 0.01;

    void viewDidLoad() override;

    // Refers to the live list, whose contents and iterators change when an answer arrives; copy it
    // to keep a fixed set.
    const std::vector<std::shared_ptr<EvaluationFeedbackModel>>& feedbacks() const {
        return feedbacks_;
    }
    long currentPage() const { return cursor_.currentPage(); }
    // Null until viewDidLoad has run, as is bottomView().
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<platform::View>& bottomView() const { return bottomView_; }

    void refreshData();
    void getNextPage();
    // Asks for the page the cursor stands at, so calling it directly repeats that page; with
    // `replace` false its advice would be appended again.
    void getData(bool replace);

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    std::optional<double> tableView_heightForHeaderInSection(platform::TableView& table,
                                                             long section) override;
    std::optional<double> tableView_heightForFooterInSection(platform::TableView& table,
                                                             long section) override;

  private:
    void feedbackArrived(bool replace, const nlohmann::json& reply);

    // Tracks the page asked for apart from the answer, which is why every successful reply has to
    // be reported to it.
    EvaluationPageCursor cursor_;
    // Holds no null pointers; a row's index in the table is its index here.
    std::vector<std::shared_ptr<EvaluationFeedbackModel>> feedbacks_;
    std::shared_ptr<platform::TableView> tableView_;
    std::shared_ptr<platform::View> bottomView_;
};
