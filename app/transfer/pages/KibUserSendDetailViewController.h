#pragma once

#include <memory>

#include "app/transfer/pages/KibTransferDelegates.h"
#include "app/transfer/pages/KibTransferUserDetailViewController.h"

#include "app/transfer/model/KibUserSend.h"

// One trainee's drop-off request: the receipt page asks for the assembly time and place first;
// after it the page stays, fetches the record again and names the status "已回执".
class KibUserSendDetailViewController : public KibTransferUserDetailViewController,
                                        public KibReceiptViewControllerDelegate {
  public:
    KibUserSendDetailViewController();

    void setUserSend(const std::shared_ptr<KibUserSend>& record) { setRecord(record); }
    std::shared_ptr<KibUserSend> userSend() const;
    void didReceiptButtonClicked() override;
    void receiptSendSuccess() override;

  protected:
    KibHTTPEngine::Request callInfo(const std::string& classId, const std::string& userId,
                                    Fetched fetched, KibHTTPEngine::ErrorBlock error) override;
    bool buildsTableOnLoad() const override { return true; }
};
