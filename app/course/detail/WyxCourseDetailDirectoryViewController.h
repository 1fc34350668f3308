#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "platform/ui/TableViewDataSource.h"

class KibCourseDetail;

namespace platform {
class TableView;
}

// The chapter list: one row per course item, the picked one in red. Picking another row, or
// the owner setting the index, reports the index and its item to the owner.
class WyxCourseDetailDirectoryViewController : public TemplateViewController,
                                               public platform::TableViewDataSource,
                                               public platform::TableViewDelegate {
  public:
    using CourseSelectBlock =
        std::function<void(std::uint64_t, const std::shared_ptr<KibCourseDetail>&)>;
    static constexpr double kRowHeight = 44;

    WyxCourseDetailDirectoryViewController();
    ~WyxCourseDetailDirectoryViewController() override;

    void viewDidLoad() override;

    const std::vector<std::shared_ptr<KibCourseDetail>>& detailCourses() const {
        return detailCourses_;
    }
    void setDetailCourses(std::vector<std::shared_ptr<KibCourseDetail>> items);
    std::uint64_t selectIndex() const { return selectIndex_; }
    // Reports the item at the index when a callback is set and the list holds it.
    void setSelectIndex(std::uint64_t index);
    // As a tap on that row.
    void userPressSelectIndex(std::uint64_t index);
    const CourseSelectBlock& courseSelectBlock() const { return courseSelectBlock_; }
    void setCourseSelectBlock(CourseSelectBlock block) { courseSelectBlock_ = std::move(block); }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

  private:
    std::shared_ptr<platform::TableView> tableView_;
    std::vector<std::shared_ptr<KibCourseDetail>> detailCourses_;
    std::uint64_t selectIndex_ = 0;
    CourseSelectBlock courseSelectBlock_;
};
