/*
 * Declares a table page that serves as its own data source and delegate, so the table asks it for
 * row counts, cells, heights and selection. The rows stand for shared entries passed in through
 * setArray. Between callbacks the page also keeps an optional index path and a reload flag that
 * outside code can read and set.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewDataSource.h"

// Declarations are enough here because the header holds these types only through references and
// shared_ptr; code that uses their members needs the full headers.
class EvaluationStudentCourseModel;

namespace platform {
class DateFormatter;
class TableView;
}  // namespace platform

// "个性化评估": the trainee's web evaluations (kinds 1 and 3) handed over by the evaluation
// container, each opening its page; one completed there leaves the list when it shows again,
// without asking the server.
class WyxEvaluateStuThirdController : public TemplateViewController,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate {
  public:
    static constexpr const char* kEmpty = "暂无个性化评估";
    static constexpr const char* kEvaluateEvent = "iOS_Evaluate";
    static constexpr double kRowHeight = 60;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void setClassId(std::string classId) { classId_ = std::move(classId); }
    // Returns a reference to the page's own vector, not a copy, so later changes to the list show
    // through it.
    const std::vector<std::shared_ptr<EvaluationStudentCourseModel>>& array() const {
        return array_;
    }
    void setArray(std::vector<std::shared_ptr<EvaluationStudentCourseModel>> array);
    void reloadData();
    bool shouldReloadData() const { return shouldReloadData_; }
    // Only stores the flag; setting it starts no reload by itself.
    void setShouldReloadData(bool should) { shouldReloadData_ = should; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

  private:
    platform::DateFormatter& dateFormatter();

    std::string classId_;
    std::vector<std::shared_ptr<EvaluationStudentCourseModel>> array_;
    std::shared_ptr<platform::TableView> tableView_;
    std::shared_ptr<platform::DateFormatter> dateFormatter_;
    // Optional, so that holding no path stays distinct from holding section 0, row 0.
    std::optional<platform::IndexPath> deleteIndexPath_;
    bool shouldReloadData_ = false;
};
