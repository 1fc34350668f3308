#pragma once

#include <memory>

#include "app/transfer/pages/KibTransferUserDetailViewController.h"

#include "app/transfer/model/KibUserPick.h"

// One trainee's pick-up request: the receipt goes at once and, when it succeeds, the page
// closes and the list fetches again. The table waits for the record.
class KibUserPickDetailViewController : public KibTransferUserDetailViewController {
  public:
    KibUserPickDetailViewController();

    void setUserPick(const std::shared_ptr<KibUserPick>& record) { setRecord(record); }
    std::shared_ptr<KibUserPick> userPick() const;
    void didReceiptButtonClicked() override { receiptPick(); }
    void receiptPick();
    const KibHTTPEngine::Request& receiptPickRequest() const { return receiptPickRequest_; }

  protected:
    KibHTTPEngine::Request callInfo(const std::string& classId, const std::string& userId,
                                    Fetched fetched, KibHTTPEngine::ErrorBlock error) override;
    bool buildsTableOnLoad() const override { return false; }
    void cancelReceipt() override;

  private:
    KibHTTPEngine::Request receiptPickRequest_;
};
