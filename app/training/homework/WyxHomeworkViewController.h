#pragma once

#include <memory>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "platform/ui/TableViewDataSource.h"

class Homework;
class HomeworkList;
class KibClass;
class KibPage;

namespace platform {
class TableView;
}

// "培训班作业": the class's homework, 20 at a time, pulled down to start again and up for more.
// The first load starts once the list is on screen, after the class has been given. A reviewed
// homework opens its marked page, any other its description. Every failure shows the
// network-error view, whose reload asks for the current page again.
class WyxHomeworkViewController : public TemplateViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate {
  public:
    static constexpr const char* kClassName = "WyxHomeworkViewController";
    static constexpr const char* kEmptyText = "暂时没有作业";
    static constexpr const char* kOpenEvent = "iOS_Homework";

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

    // Only kept: loading starts when the page is shown.
    void setCourse(std::shared_ptr<KibClass> course) { course_ = std::move(course); }
    void loadDataAgain() override;

    const std::shared_ptr<KibClass>& course() const { return course_; }
    const std::shared_ptr<KibPage>& page();
    const std::vector<std::shared_ptr<Homework>>& homeworks() const { return homeworks_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    const OrvHTTPEngine::Request& homeworkRequest() const { return homeworkRequest_; }

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

  private:
    void refresh();
    void requestHomework();
    void homeworkArrived(const std::shared_ptr<HomeworkList>& list);

    std::shared_ptr<KibClass> course_;
    std::shared_ptr<KibPage> page_;
    std::vector<std::shared_ptr<Homework>> homeworks_;
    std::shared_ptr<platform::TableView> tableView_;
    OrvHTTPEngine::Request homeworkRequest_;
};
