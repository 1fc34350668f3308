/*
 * Binds the shared request list to drop-off records: setSend feeds it, and the three overrides
 * answer what the base class asks about them.
 */
#pragma once

#include <memory>

#include "app/transfer/pages/KibTransferUserListViewController.h"

#include "app/transfer/model/KibSend.h"

// The organiser's drop-off list: new needs ("需要接送站") first.
class KibUserSendViewController : public KibTransferUserListViewController {
  public:
    KibUserSendViewController();

    void setSend(const std::shared_ptr<KibSend>& send) { setRequest(send); }
    // Forwards to the base class, which handles receipts for both directions.
    void userSendReceiptSuccess() { receiptSent(); }

  protected:
    Records recordsOf(const KibJsonObject& request) const override;
    void fill(KibUserPickCell& cell, const std::shared_ptr<KibJsonObject>& record) override;
    std::shared_ptr<KibTransferUserDetailViewController> makeDetail() override;
};
