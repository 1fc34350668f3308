#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/transfer/views/KibPickDetailCell.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/WeakRef.h"

class KibJsonObject;
class KibTransferUserListViewController;
struct KibTransferSide;

namespace platform {
class Button;
}

// One trainee's request as the organiser opens it from the list: the name and the status name
// the list gave, then company, phone (with a call button), travel time, place, trip number and
// remark. A request still waiting ("3" or "4") offers "发送回执".
class KibTransferUserDetailViewController : public TemplateViewController,
                                            public platform::TableViewDataSource,
                                            public platform::TableViewDelegate,
                                            public KibPickDetailCellDelegate {
  public:
    using Record = std::shared_ptr<KibJsonObject>;
    static constexpr const char* kReceiptTitle = "发送回执";
    static constexpr const char* kReceiptDone = "已回执";

    explicit KibTransferUserDetailViewController(const KibTransferSide& side) : side_(side) {}

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    void setListener(platform::WeakRef<KibTransferUserListViewController> listener) {
        listener_ = std::move(listener);
    }
    // Stores the three and fetches the trainee's record.
    void setClassId(const std::string& classId, const std::string& userId,
                    const std::string& statusString);
    void fetch();
    // Rebuilds the rows and the footer from a fetched record.
    void setRecord(Record record);
    virtual void didReceiptButtonClicked() = 0;
    void KibPickDetailCellClickPhone() override;

    // The six rows of a record; the time by the shared "MM-dd HH:mm" formatter, the epoch for
    // none.
    static std::vector<std::string> valuesOf(const KibJsonObject* record,
                                             const KibTransferSide& side);
    // The call address of a stored number: the number percent-encoded as one component, so
    // that no stored text can add a path, a query or a fragment.
    static std::string telephoneAddress(const std::string& number);

    const std::string& classId() const { return classId_; }
    const std::string& userId() const { return userId_; }
    const std::string& statusString() const { return statusString_; }
    void setStatusString(std::string status) { statusString_ = std::move(status); }
    const Record& record() const { return record_; }
    const std::vector<std::string>& titles() const { return titles_; }
    const std::vector<std::string>& values() const { return values_; }
    const std::shared_ptr<platform::TableView>& detailTable() const { return detailTable_; }
    const KibHTTPEngine::Request& fetchRequest() const { return fetchRequest_; }

    long numberOfSectionsInTableView(platform::TableView&) override { return 2; }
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
    using Fetched = std::function<void(const Record&)>;
    virtual KibHTTPEngine::Request callInfo(const std::string& classId, const std::string& userId,
                                            Fetched fetched, KibHTTPEngine::ErrorBlock error) = 0;
    // Whether the table waits for the first record (pick-up) or is built on loading.
    virtual bool buildsTableOnLoad() const = 0;
    virtual void cancelReceipt() {}
    void buildTable();
    std::shared_ptr<KibTransferUserListViewController> listener() const { return listener_.lock(); }
    static void showError(const OrvRequestError& error);

    const KibTransferSide& side_;

  private:
    std::string shownValue(platform::IndexPath path) const;
    void updateFooter();

    platform::WeakRef<KibTransferUserListViewController> listener_;
    std::string classId_;
    std::string userId_;
    std::string statusString_;
    Record record_;
    std::vector<std::string> titles_;
    std::vector<std::string> values_;
    std::shared_ptr<platform::TableView> detailTable_;
    KibHTTPEngine::Request fetchRequest_;
};
