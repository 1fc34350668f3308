#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/evaluation/EvaluationPageCursor.h"
#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/KibHTTPEngine.h"
#include "platform/ui/TableViewDataSource.h"

class EvaluationNotModel;

namespace platform {
class Button;
class TableView;
}  // namespace platform

// "未评估学员": those who have not evaluated a class (or answered a questionnaire of its
// evaluation), page after page, to mark one by one or all at once ("全部" also marks the pages
// still to come) and to remind with "发送提醒". The first load starts 0.01 s after creation.
class EvaluationNotListViewController : public TemplateViewController,
                                        public platform::TableViewDataSource,
                                        public platform::TableViewDelegate {
  public:
    static constexpr const char* kTitle = "未评估学员";
    static constexpr const char* kEmpty = "暂无未评估学员";
    static constexpr const char* kAll = " 全部";
    static constexpr const char* kSend = "发送提醒";
    static constexpr const char* kSent = "发送成功";
    static constexpr double kLoadDelay = 0.01;
    static constexpr double kCloseDelay = 0.3;

    using Completion = KibHTTPEngine::Completion<KibHTTPEngine::Payload>;

    void didCreate() override;

    void setClassId(std::string classId) { classId_ = std::move(classId); }
    const std::string& classId() const { return classId_; }
    void setType(long long type) { type_ = type; }
    void setAssessId(std::optional<std::string> assessId) { assessId_ = std::move(assessId); }
    void setCourseOrQuestion(bool course) { courseOrQuestion_ = course; }
    bool courseOrQuestion() const { return courseOrQuestion_; }
    long currentPage() const { return cursor_.currentPage(); }
    const std::vector<std::shared_ptr<EvaluationNotModel>>& dataArray() const { return dataArray_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<platform::View>& bottomView() const { return bottomView_; }
    const std::shared_ptr<platform::Button>& allButton() const { return allButton_; }
    const std::shared_ptr<platform::Button>& sendButton() const { return sendButton_; }

    void refreshData();
    void getNextPage();
    void getData(bool replace);
    void selectAllItem();
    void sendTips();
    void goBack();

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

  protected:
    virtual const char* emptyText() const { return kEmpty; }
    virtual void requestList(long page, Completion completion, KibHTTPEngine::ErrorBlock error);
    virtual void requestReminder(const std::string& ids, Completion completion,
                                 KibHTTPEngine::ErrorBlock error);

    std::string classId_;

  private:
    void buildView();
    void listArrived(bool replace, const nlohmann::json& reply);

    long long type_ = 0;
    std::optional<std::string> assessId_;
    bool courseOrQuestion_ = true;
    EvaluationPageCursor cursor_;
    std::vector<std::shared_ptr<EvaluationNotModel>> dataArray_;
    std::shared_ptr<platform::TableView> tableView_;
    std::shared_ptr<platform::View> bottomView_;
    std::shared_ptr<platform::Button> allButton_;
    // Inert from its tap until the reminder's answer: one tap, one reminder.
    std::shared_ptr<platform::Button> sendButton_;
};
