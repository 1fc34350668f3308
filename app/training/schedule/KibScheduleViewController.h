#pragma once

#include <memory>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "app/training/schedule/KibScheduleDayGroup.h"
#include "platform/ui/TableViewDataSource.h"

class KibActivity;
class KibClass;

namespace platform {
class TableView;
}

// "日程": a face-to-face class's activities by day, each day under a header band with a clock,
// its activities ordered by start time. Giving the class loads the schedule at once; leaving
// the page cancels a load under way, and coming back does not load again. Only a lost network
// is shown (with the reload of the network-error view); other failures keep the list as it is.
class KibScheduleViewController : public TemplateViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate {
  public:
    static constexpr const char* kClassName = "KibScheduleViewController";
    static constexpr const char* kTitle = "日程";
    static constexpr const char* kEmptyKey = "NoSchedule";
    static constexpr const char* kClockImage = "schedule_icon_time";
    static constexpr double kHeaderHeight = 45;
    static constexpr double kFooterHeight = 10;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    void setCourse(std::shared_ptr<KibClass> course);
    void loadDataAgain() override;

    const std::shared_ptr<KibClass>& course() const { return course_; }
    const std::vector<KibScheduleDayGroup>& activityArray() const { return activityArray_; }
    const std::shared_ptr<platform::TableView>& scheduleTable() const { return scheduleTable_; }
    const OrvHTTPEngine::Request& getActivityListRequest() const { return getActivityListRequest_; }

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

  private:
    void requestActivities();
    void activitiesArrived(const std::vector<std::shared_ptr<KibActivity>>& activities);
    void requestFailed(const OrvRequestError& error);

    std::shared_ptr<KibClass> course_;
    std::vector<KibScheduleDayGroup> activityArray_;
    std::shared_ptr<platform::TableView> scheduleTable_;
    OrvHTTPEngine::Request getActivityListRequest_;
};
