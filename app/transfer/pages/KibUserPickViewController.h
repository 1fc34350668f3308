/*
 * Binds the shared request list to pick-up records: setPick feeds it, and the three overrides
 * answer what the base class asks about them.
 */
#pragma once

#include <memory>

#include "app/transfer/pages/KibTransferUserListViewController.h"

#include "app/transfer/model/KibPick.h"

// The organiser's pick-up list: changed itineraries ("行程变更") first.
class KibUserPickViewController : public KibTransferUserListViewController {
  public:
    KibUserPickViewController();

    void setPick(const std::shared_ptr<KibPick>& pick) { setRequest(pick); }
    // Forwards to the base class, which handles receipts for both directions.
    void userPickReceiptSuccess() { receiptSent(); }

  protected:
    Records recordsOf(const KibJsonObject& request) const override;
    void fill(KibUserPickCell& cell, const std::shared_ptr<KibJsonObject>& record) override;
    std::shared_ptr<KibTransferUserDetailViewController> makeDetail() override;
};
