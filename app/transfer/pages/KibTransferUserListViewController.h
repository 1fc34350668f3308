#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/WeakRef.h"

class KibJsonObject;
class KibTransferStateViewController;
class KibTransferUserDetailViewController;
class KibUserPickCell;
struct KibTransferSide;

// The organiser's view of a segment: every trainee's request grouped by status in the side's
// order, each group headed by its name and head count. A trainee opens their request; a receipt
// sent from there makes the segment fetch again.
class KibTransferUserListViewController : public TemplateViewController,
                                          public platform::TableViewDataSource,
                                          public platform::TableViewDelegate {
  public:
    using Request = std::shared_ptr<KibJsonObject>;
    using Records = std::vector<std::shared_ptr<KibJsonObject>>;

    explicit KibTransferUserListViewController(const KibTransferSide& side) : side_(side) {}

    void viewDidLoad() override;

    void setOwner(platform::WeakRef<KibTransferStateViewController> owner) {
        owner_ = std::move(owner);
    }
    void setClassId(std::string classId) { classId_ = std::move(classId); }
    // Regroups from scratch, shows the empty view when no group is left, reloads.
    void setRequest(Request request);
    // A detail page sent a receipt.
    void receiptSent();

    // The groups of the records: the statuses "0" to "4" in the side's order, empty groups and
    // every other status left out; records keep their order within a group.
    static std::vector<Records> group(const Records& records, const KibTransferSide& side,
                                      std::vector<std::string>& titles);

    const std::vector<Records>& sections() const { return sections_; }
    const std::vector<std::string>& sectionTitles() const { return sectionTitles_; }
    const std::shared_ptr<platform::TableView>& table() const { return table_; }
    const std::string& classId() const { return classId_; }

    long numberOfSectionsInTableView(platform::TableView&) override;
    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView&,
                                                            platform::IndexPath) override {
        return 44;
    }
    std::optional<double> tableView_heightForHeaderInSection(platform::TableView&, long) override {
        return 30;
    }
    std::shared_ptr<platform::View> tableView_viewForHeaderInSection(platform::TableView& table,
                                                                     long section) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

  protected:
    virtual Records recordsOf(const KibJsonObject& request) const = 0;
    virtual void fill(KibUserPickCell& cell, const std::shared_ptr<KibJsonObject>& record) = 0;
    virtual std::shared_ptr<KibTransferUserDetailViewController> makeDetail() = 0;

  private:
    std::shared_ptr<platform::View> headerView() const;

    const KibTransferSide& side_;
    platform::WeakRef<KibTransferStateViewController> owner_;
    std::string classId_;
    Request request_;
    std::vector<Records> sections_;
    std::vector<std::string> sectionTitles_;
    std::shared_ptr<platform::TableView> table_;
};
