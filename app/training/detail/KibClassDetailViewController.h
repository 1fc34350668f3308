#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "platform/ui/TableViewDataSource.h"

class KibTrainDetail;

namespace platform {
class TableView;
}

// "培训班详情": a class's training detail as rows of a title and a value. Giving the class id
// loads it; only a lost network is shown (the network-error view and its reload).
class KibClassDetailViewController : public TemplateViewController,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate {
  public:
    static constexpr const char* kTitle = "培训班详情";
    using Row = std::pair<std::string, std::string>;

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    const std::string& courseId() const { return courseId_; }
    void setCourseId(std::string courseId);
    void getTrainDetail();
    void loadDataAgain() override;

    const std::shared_ptr<KibTrainDetail>& trainDetail() const { return trainDetail_; }
    const std::vector<Row>& trainDetailArray() const { return trainDetailArray_; }
    // The rows shown for a detail, in order; empty values are left out.
    static std::vector<Row> rowsOf(const KibTrainDetail& detail);

    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;

  private:
    std::string courseId_;
    std::shared_ptr<KibTrainDetail> trainDetail_;
    std::vector<Row> trainDetailArray_;
    std::shared_ptr<platform::TableView> detailTable_;
    OrvHTTPEngine::Request getTrainDetailRequest_;
};
