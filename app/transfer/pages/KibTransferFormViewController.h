#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/framework/base/TemplateViewController.h"
#include "app/framework/controls/JixDatePicker.h"
#include "app/framework/controls/JixPicker.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/transfer/views/KibApplyCell.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"

class KibJsonObject;
class KibPickerTipsViewController;
struct KibTransferSide;

// A request form: six rows (date, time, transport, station with hints, trip number, remark),
// chosen through the two bottom sheets or typed. Submitting checks every row but the remark,
// joins date and time into one millisecond time and sends the request as new or as a change.
class KibTransferFormViewController : public TemplateViewController,
                                      public platform::TableViewDataSource,
                                      public platform::TableViewDelegate,
                                      public KibApplyCellDelegate,
                                      public JixDatePickerDelegate,
                                      public JixPickerDelegate {
  public:
    using Request = std::shared_ptr<KibJsonObject>;
    static constexpr int kRows = 6;
    static constexpr int kStationRow = 3;
    static constexpr const char* kSubmitTitle = "提交信息";

    explicit KibTransferFormViewController(const KibTransferSide& side);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Fills the rows from the request (empty for a new one), titles the page and reloads.
    void setRequest(Request request);
    void setClassId(std::string classId) { classId_ = std::move(classId); }
    void didApplyButtonClicked();

    // The rows' values of a request: the date and time texts in the device zone (empty when
    // there is no time), the transport code when it is one of the four, the three texts.
    static std::map<std::string, std::string> valuesOf(const KibJsonObject* request,
                                                       const KibTransferSide& side);

    void datePickerDidPickedDate(double date) override;
    void picker(JixPicker& picker, long index) override;
    void applyCellBeginEditAtIndexPath(platform::IndexPath path) override;
    void applyCellEndEditAtIndexPath(platform::IndexPath path, const std::string& content) override;
    void keyboardWillMoveFrom(double from, double to, double duration) override;
    void removeTipsViewController();

    const Request& request() const { return request_; }
    const std::string& classId() const { return classId_; }
    bool isUpdate() const { return isUpdate_; }
    const std::map<std::string, std::string>& values() const { return values_; }
    const std::vector<std::string>& titles() const { return titles_; }
    const std::vector<std::string>& keys() const { return keys_; }
    const std::shared_ptr<platform::TableView>& table() const { return table_; }
    const std::shared_ptr<KibPickerTipsViewController>& tipsViewController() const { return tips_; }
    const KibHTTPEngine::Request& applySendRequest() const { return applySendRequest_; }
    const KibHTTPEngine::Request& updateSendRequest() const { return updateSendRequest_; }
    std::shared_ptr<KibApplyCell> cellAt(int row) const;

    long numberOfSectionsInTableView(platform::TableView&) override { return kRows; }
    long tableView_numberOfRowsInSection(platform::TableView&, long) override { return 1; }
    std::shared_ptr<platform::TableViewCell> tableView_cellForRowAtIndexPath(
        platform::TableView& table, platform::IndexPath path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(platform::TableView& table,
                                                            platform::IndexPath path) override;
    std::optional<double> tableView_heightForHeaderInSection(platform::TableView&, long) override {
        return 35;
    }
    std::shared_ptr<platform::View> tableView_viewForHeaderInSection(platform::TableView& table,
                                                                     long section) override;
    void tableView_didSelectRowAtIndexPath(platform::TableView& table,
                                           platform::IndexPath path) override;

  protected:
    virtual Request makeRequest(const nlohmann::json& dictionary) const = 0;
    virtual KibHTTPEngine::Request callApply(const Request& request,
                                             KibHTTPEngine::Completion<std::string> done,
                                             KibHTTPEngine::ErrorBlock error) = 0;
    virtual KibHTTPEngine::Request callUpdate(const Request& request,
                                              KibHTTPEngine::Completion<std::string> done,
                                              KibHTTPEngine::ErrorBlock error) = 0;
    // Tells the delegate, when there is one that listens; false otherwise.
    virtual void reportSaved() = 0;

  private:
    void send(const Request& request);
    void relayOutTabBar();
    std::optional<nlohmann::json> checkedDictionary();
    std::string valueKey(long row) const;
    void textViewNote(const void* sender, bool ended);
    void showTips(const std::string& keyword);
    void setRowText(long row, const std::string& text);

    const KibTransferSide& side_;
    Request request_;
    std::string classId_;
    std::vector<std::string> titles_;
    std::vector<std::string> keys_;
    std::map<std::string, std::string> values_;
    bool isUpdate_ = false;
    std::vector<std::string> transportations_;
    std::optional<platform::IndexPath> selectedIndexPath_;
    std::shared_ptr<platform::TableView> table_;
    std::map<long, std::shared_ptr<KibApplyCell>> cells_;
    std::shared_ptr<JixDatePicker> datePicker_;
    std::shared_ptr<JixPicker> transportationPicker_;
    std::shared_ptr<KibPickerTipsViewController> tips_;
    KibHTTPEngine::Request applySendRequest_;
    KibHTTPEngine::Request updateSendRequest_;
};
