#pragma once

#include <memory>

#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/OrvHTTPEngine.h"

namespace platform {
class TextField;
}

// "修改密码": the current and the new login password in two secure fields; "Save" changes it.
class WyxModifyPasswordController : public TemplateViewController {
  public:
    static constexpr const char* kTitle = "修改密码";

    void viewDidLoad() override;
    void didModifyButtonClicked();

    const std::shared_ptr<platform::TextField>& currentTF() const { return currentTF_; }
    const std::shared_ptr<platform::TextField>& updatedTF() const { return updatedTF_; }

  private:
    std::shared_ptr<platform::TextField> currentTF_;
    std::shared_ptr<platform::TextField> updatedTF_;
    std::weak_ptr<OrvHTTPRequest> request_;
};
