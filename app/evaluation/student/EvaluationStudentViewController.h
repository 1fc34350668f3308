#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/framework/base/TemplateViewController.h"
#include "platform/ui/TableViewDataSource.h"

class EvaluationStudentModel;

namespace platform {
class Button;
class KeyboardAvoidingTableView;
}  // namespace platform

// "培训班总体满意度评估": stars for every item of the class's satisfaction template (the first is
// the overall one, which fills the others until one of them is moved by hand) and the trainee's
// text, sent with the scores of the class's entries by "发表评估". The model is the opener's:
// scores and text stay in it when the page is left.
class EvaluationStudentViewController : public TemplateViewController,
                                        public platform::TableViewDataSource,
                                        public platform::TableViewDelegate {
  public:
    static constexpr const char* kTitle = "培训班总体满意度评估";
    static constexpr const char* kAnonymity = " 匿名评估";
    static constexpr const char* kSend = "发表评估";
    static constexpr const char* kSubmitted = "发表成功";
    static constexpr const char* kEmpty = "暂无最新评估";
    static constexpr const char* kEvaluateEvent = "iOS_Evaluate";
    static constexpr double kCloseDelay = 0.3;
    static constexpr double kEmptyTop = 104;

    void viewDidLoad() override;

    void setClassId(std::string classId) { classId_ = std::move(classId); }
    const std::string& classId() const { return classId_; }
    void setSubmitSuc(std::function<void()> block) { submitSuc_ = std::move(block); }
    const std::shared_ptr<EvaluationStudentModel>& model() const { return model_; }
    // Builds the form the first time, reloads it after.
    void setModel(std::shared_ptr<EvaluationStudentModel> model);
    void submit();

    const std::shared_ptr<platform::KeyboardAvoidingTableView>& tableView() const {
        return tableView_;
    }
    std::shared_ptr<platform::Button> sendButton() const { return sendButton_.lock(); }

    long numberOfSectionsInTableView(platform::TableView& table) override { return 3; }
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
    bool hasTemplate() const;
    bool hasContent() const;
    void buildForm();
    void addBottomBar();
    void overallStarsMoved();
    std::shared_ptr<platform::TableViewCell> itemCell(platform::TableView& table, long row);

    std::string classId_;
    std::shared_ptr<EvaluationStudentModel> model_;
    std::function<void()> submitSuc_;
    std::weak_ptr<platform::Button> sendButton_;
    std::shared_ptr<platform::Button> anonymityButton_;
    std::shared_ptr<platform::KeyboardAvoidingTableView> tableView_;
};
