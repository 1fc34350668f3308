/*
 * Gives the shared segment page a drop-off interface. The public calls take the typed model and
 * forward to the base's general operations, and the base reaches the drop-off server calls and
 * pages through the protected overrides. The form reports a save through the delegate role, which
 * closes the loop back into the base.
 */
#pragma once

#include <memory>

#include "app/transfer/pages/KibTransferDelegates.h"
#include "app/transfer/pages/KibTransferStateViewController.h"

#include "app/transfer/model/KibSend.h"

// The drop-off segment ("送站") of the station-transfer page.
class KibSendViewController : public KibTransferStateViewController,
                              public KibCreateSendViewControllerDelegate {
  public:
    KibSendViewController();

    std::shared_ptr<KibSend> send() const;
    void setSend(const std::shared_ptr<KibSend>& send) { showRequest(send); }
    void getSendInfo() { fetch(); }
    // Unlike showing a request, this goes to the base's createRequest, the same call the detail
    // page's edit button makes.
    void createSend(const std::shared_ptr<KibSend>& send) { createRequest(send); }
    void refuseSend() { refuse(); }
    // The form calls this through its delegate; the base then handles the save the same way
    // whichever side it serves.
    void createSendSuccess() override { requestSaved(); }

  protected:
    KibHTTPEngine::Request callInfo(const std::string& classId, Fetched fetched,
                                    KibHTTPEngine::ErrorBlock error) override;
    KibHTTPEngine::Request callRefuse(const std::string& classId,
                                      KibHTTPEngine::Completion<std::string> done,
                                      KibHTTPEngine::ErrorBlock error) override;
    std::shared_ptr<KibTransferFormViewController> makeForm(const Request& request) override;
    std::shared_ptr<KibTransferUserListViewController> makeAdminPage() override;
    std::shared_ptr<KibTransferDetailViewController> makeStudentPage() override;
};
