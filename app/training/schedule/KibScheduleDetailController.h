/*
 * Declares a page that is data source and delegate of its own table: setActivity prepares the
 * rows, and the callbacks only read them.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "platform/ui/TableViewDataSource.h"

class KibActivity;

namespace platform {
class TableView;
}

// "日程详情": one activity as rows of a title and a value. A lecture shows its name, time,
// place, lecturer and the lecturer's introduction; an activity without a lecturer the first
// three; any other kind nothing.
class KibScheduleDetailController : public TemplateViewController,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate {
  public:
    static constexpr const char* kTitle = "日程详情";
    // Stands in the introduction row when the lecturer's text is empty.
    static constexpr const char* kNoIntroduction = "暂无";
    static constexpr double kMinRowHeight = 44;
    static constexpr double kMinIntroductionHeight = 100;

    void viewDidLoad() override;
    // Fills the rows and shows them; before the first call there are no rows and no table.
    void setActivity(std::shared_ptr<KibActivity> activity);

    const std::shared_ptr<KibActivity>& activity() const { return activity_; }
    const std::vector<std::string>& titles() const { return titles_; }
    const std::vector<std::string>& contents() const { return contents_; }
    const std::shared_ptr<platform::TableView>& scheduleTable() const { return scheduleTable_; }

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    // The row must be below the number of titles; an index beyond it makes at() throw.
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;

  private:
    bool isLecture() const;
    // Takes a row index counted from 0 and is false for each row of an activity that is no
    // lecture.
    bool isIntroductionRow(long row) const;

    std::shared_ptr<KibActivity> activity_;
    // Equally long as contents_; the same index in both makes one row.
    std::vector<std::string> titles_;
    std::vector<std::string> contents_;
    // Null until setActivity is first called, then kept for later activities.
    std::shared_ptr<platform::TableView> scheduleTable_;
};
