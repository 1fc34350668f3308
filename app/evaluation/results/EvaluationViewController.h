#pragma once

#include <memory>
#include <string>

#include "app/framework/base/TemplateViewController.h"
#include "app/framework/controls/KibSendingMarks.h"
#include "platform/ui/TableViewDataSource.h"

class EvaluationModel;
class KibClass;

namespace platform {
class Button;
class TableView;
}  // namespace platform

// The administrator's summary of a class's evaluation: the class form ("反应层评估", type 0) or
// the sponsor form ("主办方评估", type 1, `host`). A card, one row per course evaluation and per
// questionnaire with its publish switch, the sponsor row on the class form, and "我要评估" for a
// head teacher who is also a trainee (role 6). It reloads on every appearance, pull and publish;
// a switch shows only what the reloaded summary says.
class EvaluationViewController : public TemplateViewController,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate {
  public:
    static constexpr const char* kClassName = "EvaluationViewController";
    static constexpr const char* kClassTitle = "反应层评估";
    static constexpr const char* kSponsorTitle = "主办方评估";
    static constexpr const char* kMyEvaluation = "我要评估";
    static constexpr const char* kUnpublished = "当前评估尚未发布";
    static constexpr double kLoadDelay = 0.01;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void setClassId(std::string classId) { classId_ = std::move(classId); }
    const std::string& classId() const { return classId_; }
    void setType(long long type) { type_ = type; }
    long long type() const { return type_; }
    void setHost(bool host) { host_ = host; }
    bool host() const { return host_; }
    void setMainClass(std::shared_ptr<KibClass> klass) { mainClass_ = std::move(klass); }
    const std::shared_ptr<EvaluationModel>& model() const { return model_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }

    void getData();
    void showData();
    void showItemDetail(long row);
    void showView();
    void showMore();
    void publishCourse(const std::string& courseId, platform::Button& button);
    void publishQuestionStatus(const std::string& classId, const std::string& projId,
                               platform::Button& button);

    long numberOfSectionsInTableView(platform::TableView& table) override;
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
    bool showsMyEvaluation() const;
    std::shared_ptr<platform::TableViewCell> summaryCell(platform::TableView& table);
    std::shared_ptr<platform::TableViewCell> listCell(platform::TableView& table,
                                                      platform::IndexPath path);
    void publishDone(const std::string& key, bool ok, const std::string& message);
    void push(std::shared_ptr<platform::ViewController> page);

    std::string classId_;
    long long type_ = 0;
    bool host_ = false;
    std::shared_ptr<KibClass> mainClass_;
    std::shared_ptr<EvaluationModel> model_;
    std::shared_ptr<platform::TableView> tableView_;
    KibSendingMarks publishing_;
};
