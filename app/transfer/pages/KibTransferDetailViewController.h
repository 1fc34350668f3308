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
struct KibTransferSide;

// The trainee's own request inside its segment: who they are, the six travel rows, and the
// request's state; "修改" opens the form filled with it. It sends nothing itself.
class KibTransferDetailViewController : public TemplateViewController,
                                        public platform::TableViewDataSource,
                                        public platform::TableViewDelegate {
  public:
    using Request = std::shared_ptr<KibJsonObject>;
    static constexpr const char* kEditTitle = "修改";

    explicit KibTransferDetailViewController(const KibTransferSide& side) : side_(side) {}

    void viewDidLoad() override;

    void setOwner(platform::WeakRef<KibTransferStateViewController> owner) {
        owner_ = std::move(owner);
    }
    std::shared_ptr<KibTransferStateViewController> owner() const { return owner_.lock(); }
    // Rebuilds the rows and reloads.
    void setRequest(Request request);
    void didEditButtonClicked();

    // The six rows of a request: dates in the device zone (the epoch for none), the transport's
    // name ("其他" for any other code), texts or "".
    static std::vector<std::string> valuesOf(const KibJsonObject* request,
                                             const KibTransferSide& side);

    const Request& request() const { return request_; }
    const std::vector<std::string>& titles() const { return titles_; }
    const std::vector<std::string>& values() const { return values_; }
    const std::shared_ptr<platform::TableView>& detailTable() const { return detailTable_; }

    long numberOfSectionsInTableView(platform::TableView&) override { return 3; }
    long tableView_numberOfRowsInSection(platform::TableView& table, long section) override;
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    std::optional<double> tableView_heightForHeaderInSection(platform::TableView&, long) override {
        return 20;
    }
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

  protected:
    // The status row: its cell filled from the request, and its height.
    virtual std::shared_ptr<platform::TableViewCell> statusCell(platform::TableView& table) = 0;
    virtual double statusRowHeight() const = 0;
    const KibTransferSide& side_;

  private:
    std::string shownValue(platform::IndexPath path) const;

    platform::WeakRef<KibTransferStateViewController> owner_;
    Request request_;
    std::vector<std::string> titles_;
    std::vector<std::string> values_;
    std::shared_ptr<platform::TableView> detailTable_;
};
