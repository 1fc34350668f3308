#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/framework/base/WyxTemplateViewController.h"
#include "app/gateway/KibHTTPEngine.h"
#include "platform/ui/TableViewDataSource.h"

class EvaluationStudentCourseModel;
class EvaluationStudentItemModel;
class EvaluationStudentModel;
class WyxTemplateTableView;

// "评估": what a trainee can evaluate in one class, one section each: the overall satisfaction
// entry (when the template has items), the courses, rated in place and sent one at a time, and
// the web evaluations. At most one course row is open; a stray tap or a drag of the list closes
// it. The list fetches 0.1 s after it loads, on every pull and after every evaluation given.
class WyxRevEvaluateListController : public WyxTemplateViewController,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate {
  public:
    static constexpr const char* kClassName = "WyxRevEvaluateListController";
    static constexpr const char* kTitle = "评估";
    static constexpr const char* kEvaluateEvent = "iOS_Evaluate";
    static constexpr const char* kFinishedAddress = "kib/student";
    static constexpr const char* kNoScore = "请打分";
    static constexpr const char* kSubmitted = "发表成功";
    static constexpr const char* kEnded = "培训班已结束";
    static constexpr const char* kNothing = "无评估项";
    static constexpr std::int64_t kNoSpread = std::numeric_limits<std::int64_t>::max();
    static constexpr double kFirstLoadDelay = 0.1;

    void initNav() override;
    void initData() override;
    void initView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    void setClassId(std::string classId) { classId_ = std::move(classId); }
    const std::string& classId() const { return classId_; }
    const std::shared_ptr<EvaluationStudentModel>& model() const { return model_; }
    const std::vector<std::shared_ptr<EvaluationStudentCourseModel>>& totalArray() const {
        return totalArray_;
    }
    std::int64_t spreadIndex() const { return spreadIndex_; }
    const std::shared_ptr<WyxTemplateTableView>& tableView() const { return tableView_; }

    void loadData();
    // Closes the open course row first, as a pull does, then fetches.
    void refresh();
    void tapHeader(long section);
    void submitCourse(const std::shared_ptr<EvaluationStudentCourseModel>& course);
    // A tap nothing else took, or a drag of the list.
    void closeSpread();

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
    std::shared_ptr<platform::View> tableView_viewForHeaderInSection(platform::TableView& table,
                                                                     long section) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;

  private:
    void showModel(std::shared_ptr<EvaluationStudentModel> model);
    void openWebEvaluation(const std::shared_ptr<EvaluationStudentCourseModel>& entry);
    void openOverallForm();
    void beginRefreshing();

    std::string classId_;
    std::shared_ptr<EvaluationStudentModel> model_;
    std::vector<std::shared_ptr<EvaluationStudentItemModel>> tempList_;
    std::vector<std::shared_ptr<EvaluationStudentCourseModel>> courseArray_;
    std::vector<std::shared_ptr<EvaluationStudentCourseModel>> thirdArray_;
    std::vector<std::shared_ptr<EvaluationStudentCourseModel>> totalArray_;
    std::int64_t spreadIndex_ = kNoSpread;
    std::weak_ptr<OrvHTTPRequest> req_;
    std::shared_ptr<WyxTemplateTableView> tableView_;
};
