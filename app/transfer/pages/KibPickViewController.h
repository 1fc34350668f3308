/*
 * Declares the pick-up page of the two segments. Its public methods are pick-up names for
 * operations of the shared state page, and the protected overrides supply what that page needs to
 * know about pick-up. It is also the delegate of the form it makes, which closes the loop from
 * saving back to the state page.
 */
#pragma once

#include <memory>

#include "app/transfer/pages/KibTransferDelegates.h"
#include "app/transfer/pages/KibTransferStateViewController.h"

#include "app/transfer/model/KibPick.h"

// The pick-up segment ("接站") of the station-transfer page.
class KibPickViewController : public KibTransferStateViewController,
                              public KibCreatePickViewControllerDelegate {
  public:
    KibPickViewController();

    std::shared_ptr<KibPick> pick() const;
    void setPick(const std::shared_ptr<KibPick>& pick) { showRequest(pick); }
    void getPickInfo() { fetch(); }
    void createPick(const std::shared_ptr<KibPick>& pick) { createRequest(pick); }
    void refusePick() { refuse(); }
    // Called by the form after a successful save; what follows is left to the base class.
    void createPickSuccess() override { requestSaved(); }

  protected:
    KibHTTPEngine::Request callInfo(const std::string& classId, Fetched fetched,
                                    KibHTTPEngine::ErrorBlock error) override;
    KibHTTPEngine::Request callRefuse(const std::string& classId,
                                      KibHTTPEngine::Completion<std::string> done,
                                      KibHTTPEngine::ErrorBlock error) override;
    // The form made here must have this page as its delegate, or a save would go unreported.
    std::shared_ptr<KibTransferFormViewController> makeForm(const Request& request) override;
    std::shared_ptr<KibTransferUserListViewController> makeAdminPage() override;
    std::shared_ptr<KibTransferDetailViewController> makeStudentPage() override;
};
