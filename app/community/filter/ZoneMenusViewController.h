#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewDataSource.h"

namespace platform {
class ImageView;
class SegmentedControl;
class TableView;
}  // namespace platform

// The filter menu in a circle screen's right drawer: an order (by praise or by collections)
// and four time ranges. A tap on a range pushes a new filtered list of the circle context's
// circle and category, read at that moment, over the drawer, whose bottom tab bar stays hidden
// while pages are pushed on it. Changing the order clears the tapped row and opens nothing.
class ZoneMenusViewController : public TemplateViewController,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate {
  public:
    static constexpr const char* kClassName = "ZoneMenusViewController";
    static constexpr const char* kHeading = "话题筛选";
    static constexpr const char* kByPraise = "按赞数";
    static constexpr const char* kByCollections = "按收藏数";
    static constexpr double kWidth = 200;
    static constexpr double kRowHeight = 35;

    // The order and the time range a tap sends: "3" or "4", and "1" to "3" or empty for all.
    struct Filter {
        std::string sortType;
        std::string filterTime;
    };
    static Filter filterFor(long segment, long row);

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    void didSegmentedControlValueChanged();

    const std::vector<std::string>& filters() const { return filters_; }
    const std::shared_ptr<platform::SegmentedControl>& segControl() const { return segControl_; }
    const std::shared_ptr<platform::TableView>& filterTable() const { return filterTable_; }
    const std::shared_ptr<platform::ImageView>& segBgImgView() const { return segBgImgView_; }
    const std::shared_ptr<platform::ImageView>& filterBgImgView() const { return filterBgImgView_; }
    const std::optional<platform::IndexPath>& selectedIndexPath() const {
        return selectedIndexPath_;
    }

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

  private:
    void showBackgrounds();
    void clearSelection();

    std::vector<std::string> filters_ = {"近7天内", "近30天内", "近3个月内", "全部"};
    std::shared_ptr<platform::SegmentedControl> segControl_;
    std::shared_ptr<platform::ImageView> segBgImgView_;
    std::shared_ptr<platform::ImageView> filterBgImgView_;
    std::shared_ptr<platform::TableView> filterTable_;
    std::optional<platform::IndexPath> selectedIndexPath_;
};
