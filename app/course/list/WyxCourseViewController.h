/*
 * Declares a list controller that serves as its own table's data source and delegate. The table
 * reads its rows from courses_, page_ remembers which page to ask for next, and the request
 * handles are kept so that a newer request or leaving the screen can cancel them.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "platform/ui/TableViewDataSource.h"

class KibClass;
class KibCourse;
class KibCourses;
class KibPage;

namespace platform {
class TableView;
}

// "课程" of a face-to-face class: the class's courses for the trainee, 20 a page, grown by
// pulling up and started over by pulling down. A course opens its course page.
class WyxCourseViewController : public TemplateViewController,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate {
  public:
    static constexpr const char* kClassName = "WyxCourseViewController";
    static constexpr const char* kEmpty = "暂时没有课程";
    // Leaves room for the cell's cover, which is 80 high and starts at 10, with 17 below it.
    static constexpr double kRowHeight = 107;
    // Sent as the page size and also used to recognise the last page, so both uses must stay the
    // same number.
    static constexpr long long kPageSize = 20;

    WyxCourseViewController();
    ~WyxCourseViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void loadDataAgain() override;

    const std::shared_ptr<KibClass>& course() const { return course_; }
    // Only stores the class. It has to be set before the view loads, since the first request reads
    // the class id then and a later call triggers no reload.
    void setCourse(std::shared_ptr<KibClass> klass) { course_ = std::move(klass); }
    const std::vector<std::shared_ptr<KibCourse>>& courses() const { return courses_; }
    // Not const, because the first call creates the record.
    const std::shared_ptr<KibPage>& page();
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    const OrvHTTPEngine::Request& getCoursesReqeust() const { return getCoursesReqeust_; }

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

  private:
    void buildTable();
    void refreshFromStart();
    void requestCourses();
    void didReceive(const std::shared_ptr<KibCourses>& reply);
    void cancelRequests();

    std::shared_ptr<KibClass> course_;
    // Null until viewDidLoad builds the table.
    std::shared_ptr<platform::TableView> tableView_;
    std::vector<std::shared_ptr<KibCourse>> courses_;
    std::shared_ptr<KibPage> page_;
    // Empty until the first request, so it is tested before it is cancelled.
    OrvHTTPEngine::Request getCoursesReqeust_;
    // Cancelled with the list request; nothing sends it yet.
    OrvHTTPEngine::Request getCoursesProgressRequest_;
};
