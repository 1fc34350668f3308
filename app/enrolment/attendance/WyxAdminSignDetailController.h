/*
 * Declares a table page that acts as its own data source and delegate. A class comes in through
 * setTrainClass, the day records come in through loaded, and the table callbacks work by section,
 * with one section standing for one day. The request, the page and the records are held as
 * members, so they last as long as the controller does.
 */
#pragma once

#include <memory>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/KibHTTPEngine.h"
#include "platform/ui/TableViewDataSource.h"

class KibClass;
class KibPage;
class WyxAdminSignInfo;

// The class's days, a row per period with its rate; a row opens that period's trainees. It asks
// once, for one page of 1000 days, when it is given the class.
class WyxAdminSignDetailController : public TemplateViewController,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate {
  public:
    static constexpr const char* kTitle = "签到详情";
    static constexpr const char* kEmpty = "暂无签到详情";

    void viewDidLoad() override;
    void setTrainClass(std::shared_ptr<KibClass> klass);

    long numberOfSectionsInTableView(platform::TableView& table) override;
    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::shared_ptr<platform::View> tableView_viewForHeaderInSection(platform::TableView& table,
                                                                     long section) override;
    // The optional return lets a section answer with no height of its own, which a plain number
    // could not express.
    std::optional<double> tableView_heightForHeaderInSection(platform::TableView& table,
                                                             long section) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

  private:
    void loaded(const std::vector<std::shared_ptr<WyxAdminSignInfo>>& items);
    // Hands out a reference, so it cannot report a missing day: the section must be one that the
    // table was told about. The reference should not be kept once the list is replaced.
    const WyxAdminSignInfo& day(long section) const;

    std::shared_ptr<KibClass> trainClass_;
    std::shared_ptr<KibPage> page_;
    std::vector<std::shared_ptr<WyxAdminSignInfo>> signUps_;
    std::shared_ptr<platform::TableView> tableView_;
    KibHTTPEngine::Request signDetailRequest_;
};
