/*
 * Declares the invitation-code page, which adds a text field and a button to the shared enrolment
 * base and listens to the field as its delegate.
 */
#pragma once

#include <memory>

#include "app/enrolment/SignupBaseViewController.h"
#include "platform/ui/TextField.h"

namespace platform {
class Button;
}

// Enrolment by invitation code: the code is tried as a face-to-face class's, then as an online
// class's.
class SignupInputViewController : public SignupBaseViewController,
                                  public platform::TextFieldDelegate {
  public:
    static constexpr const char* kTitle = "邀请码报名";
    static constexpr const char* kPlaceholderText = "请输入邀请码";
    static constexpr const char* kInvalidCodeText = "邀请码无效,请重试";

    void viewDidLoad() override;
    void submit();
    void submitOnlineComplete(const std::optional<nlohmann::json>& reply, bool suc) override;
    bool textFieldShouldReturn(platform::TextField& field) override;
    using platform::TextFieldDelegate::textField;

    // Shares its name with members of the delegate interface; the using-declaration above keeps
    // those visible, as this getter would otherwise hide them.
    const std::shared_ptr<platform::TextField>& textField() const { return textField_; }

  private:
    void layoutPanel();

    // Null until viewDidLoad has built the form, so submit must not be called earlier.
    std::shared_ptr<platform::TextField> textField_;
    std::shared_ptr<platform::Button> submitButton_;
};
