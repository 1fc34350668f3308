#pragma once

#include <memory>
#include <string>

#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/transfer/KibTransferSide.h"

class KibJsonObject;
class KibTransferDetailViewController;
class KibTransferFormViewController;
class KibTransferUserListViewController;

namespace platform {
class View;
}

// One segment of the station-transfer page: it fetches the user's own request in the class and
// shows one of four states by its status: nothing asked yet ("0", or no request), declined
// ("1"), the organiser's list of every trainee ("5"), or the own request in detail (anything
// else). The embedded pages are made on first use and then only handed each new request.
class KibTransferStateViewController : public TemplateViewController {
  public:
    using Request = std::shared_ptr<KibJsonObject>;

    explicit KibTransferStateViewController(const KibTransferSide& side) : side_(side) {}

    void viewWillDisappear(bool animated) override;
    void loadDataAgain() override { fetch(); }

    // Stores the class and fetches.
    void setClassId(const std::string& classId);
    void fetch();
    void showRequest(Request request);
    // Pushes the request form over the station-transfer page: a new request with nothing.
    void createRequest(Request request);
    void refuse();
    // The form saved a request.
    void requestSaved() { fetch(); }
    void didCreateButtonClicked() { createRequest(nullptr); }
    void didRefuseButtonClicked() { refuse(); }

    const KibTransferSide& side() const { return side_; }
    const std::string& classId() const { return classId_; }
    const Request& request() const { return request_; }
    const std::shared_ptr<KibTransferUserListViewController>& adminPage() const {
        return adminPage_;
    }
    const std::shared_ptr<KibTransferDetailViewController>& studentPage() const {
        return studentPage_;
    }
    const std::shared_ptr<platform::View>& noRequestView() const { return noRequestView_; }
    const std::shared_ptr<platform::View>& refusedView() const { return refusedView_; }
    const KibHTTPEngine::Request& fetchRequest() const { return fetchRequest_; }
    const KibHTTPEngine::Request& refuseRequest() const { return refuseRequest_; }

  protected:
    using Fetched = std::function<void(const Request&)>;
    virtual KibHTTPEngine::Request callInfo(const std::string& classId, Fetched fetched,
                                            KibHTTPEngine::ErrorBlock error) = 0;
    virtual KibHTTPEngine::Request callRefuse(const std::string& classId,
                                              KibHTTPEngine::Completion<std::string> done,
                                              KibHTTPEngine::ErrorBlock error) = 0;
    // The form, with this page as its delegate and the request handed over.
    virtual std::shared_ptr<KibTransferFormViewController> makeForm(const Request& request) = 0;
    virtual std::shared_ptr<KibTransferUserListViewController> makeAdminPage() = 0;
    virtual std::shared_ptr<KibTransferDetailViewController> makeStudentPage() = 0;

  private:
    void failed(const OrvRequestError& error);
    void showOnly(const std::shared_ptr<platform::View>& shown);
    void showAdminPage();
    void showStudentPage();
    const std::shared_ptr<platform::View>& noRequest();
    const std::shared_ptr<platform::View>& refused();
    void embed(const std::shared_ptr<platform::ViewController>& page, const platform::Rect& frame);

    const KibTransferSide& side_;
    std::string classId_;
    Request request_;
    std::shared_ptr<KibTransferUserListViewController> adminPage_;
    std::shared_ptr<KibTransferDetailViewController> studentPage_;
    std::shared_ptr<platform::View> noRequestView_;
    std::shared_ptr<platform::View> refusedView_;
    KibHTTPEngine::Request fetchRequest_;
    KibHTTPEngine::Request refuseRequest_;
};
