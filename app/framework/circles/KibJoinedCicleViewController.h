#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/framework/base/RootTemplateViewController.h"
#include "app/framework/list/PullingRefreshTableViewDelegate.h"
#include "app/gateway/OrvHTTPRequest.h"
#include "platform/ui/TableViewDataSource.h"

class PullingRefreshTableView;
class ZoneCircle;

// What the signed-in user has joined, one kind per page: the public communities (type 0) or
// the private circles (type 1). The owner makes the page, sets the type (which titles it and
// asks the server at once) and pushes it. A row opens its circle's home; the bar's add button
// starts the QR scan that joins a circle; pulling the list down asks again.
class KibJoinedCicleViewController : public RootTemplateViewController,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate,
                                     public PullingRefreshTableViewDelegate {
  public:
    static constexpr const char* kClassName = "KibJoinedCicleViewController";
    static constexpr double kRowHeight = 80;

    void viewDidLoad() override;
    void loadDataAgain() override;

    unsigned long contentType() const { return contentType_; }
    void setContentType(unsigned long type);
    bool isPrivate() const { return isPrivate_; }
    const std::shared_ptr<PullingRefreshTableView>& tableView() const { return tableView_; }
    // None before the first answer.
    const std::optional<std::vector<std::shared_ptr<ZoneCircle>>>& circlesArray() const {
        return circlesArray_;
    }
    const std::shared_ptr<OrvHTTPRequest>& circlesRequest() const { return circlesRequest_; }

    void setRightBarButtonSignup();
    void requestCircles();

    // The list.
    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool decelerate) override;
    bool respondsTo(Operation operation) const override;
    void pullingTableViewDidStartRefreshing(PullingRefreshTableView& table) override;

  private:
    void initNavigationBar();
    void initView();
    void circlesArrived(std::vector<std::shared_ptr<ZoneCircle>> circles);

    std::shared_ptr<PullingRefreshTableView> tableView_;
    std::optional<std::vector<std::shared_ptr<ZoneCircle>>> circlesArray_;
    unsigned long contentType_ = 0;
    bool isPrivate_ = false;
    std::shared_ptr<OrvHTTPRequest> circlesRequest_;
};
