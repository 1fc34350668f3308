#pragma once

#include <memory>

#include "app/transfer/pages/KibTransferDetailViewController.h"

#include "app/transfer/model/KibSend.h"
class KibSendViewController;

// The trainee's own drop-off request; a confirmed one ("2") has a 140-point status row with
// the assembly time and place.
class KibSendDetailViewController : public KibTransferDetailViewController {
  public:
    KibSendDetailViewController();

    void setSend(const std::shared_ptr<KibSend>& send) { setRequest(send); }
    std::shared_ptr<KibSend> send() const;
    void setSendVC(const std::shared_ptr<KibSendViewController>& owner);

  protected:
    std::shared_ptr<platform::TableViewCell> statusCell(platform::TableView& table) override;
    double statusRowHeight() const override;
};
