#pragma once

#include <memory>
#include <string>

#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/OrvHTTPEngine.h"

class KibCertification;
class KibClass;

namespace platform {
class Button;
}

// "证书": the trainee's certificate picture for the class once it is granted ("暂无证书"
// before), filling the page; a tap opens it full screen. Giving the class asks at once.
class KibCertificationViewController : public TemplateViewController {
  public:
    static constexpr const char* kEmptyText = "暂无证书";

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    const std::shared_ptr<KibClass>& course() const { return course_; }
    void setCourse(std::shared_ptr<KibClass> course);
    // Loads the picture under its own address: thumbnails elsewhere leave the shared loader on
    // keys of their own.
    void setCertificationUrl(std::string url);
    const std::string& certificationUrl() const { return certificationUrl_; }
    const std::shared_ptr<platform::Button>& certificationButton() const {
        return certificationButton_;
    }
    void loadDataAgain() override;

  private:
    void requestCertification();
    void certificationArrived(const std::shared_ptr<KibCertification>& certification);
    void requestFailed(const OrvRequestError& error);
    void certificationTapped();

    std::shared_ptr<KibClass> course_;
    std::string certificationUrl_;
    std::shared_ptr<platform::Button> certificationButton_;
    OrvHTTPEngine::Request getCertificationRequest_;
};
