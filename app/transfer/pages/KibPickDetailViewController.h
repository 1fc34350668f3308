/*
 * Declares the detail page for a trainee's own pick-up request, as a thin typed layer over the
 * shared detail page.
 */
#pragma once

#include <memory>

#include "app/transfer/pages/KibTransferDetailViewController.h"

#include "app/transfer/model/KibPick.h"
// Only a shared_ptr to this class is named below, so a forward declaration is enough here.
class KibPickViewController;

// The trainee's own pick-up request, with its status row 100 points high.
class KibPickDetailViewController : public KibTransferDetailViewController {
  public:
    KibPickDetailViewController();

    void setPick(const std::shared_ptr<KibPick>& pick) { setRequest(pick); }
    std::shared_ptr<KibPick> pick() const;
    void setPickVC(const std::shared_ptr<KibPickViewController>& owner);

  protected:
    std::shared_ptr<platform::TableViewCell> statusCell(platform::TableView& table) override;
    double statusRowHeight() const override { return 100; }
};
