#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform

// The class's current code on a ticket that slides out of a slot when the button is tapped; a
// tap while the ticket moves is ignored.
class KibTeacherSigninView : public platform::View {
  public:
    static constexpr const char* kButtonTitle = "点击获取签到码";
    static constexpr const char* kNoCode = "签到码为空";

    KibTeacherSigninView(const platform::Rect& frame, std::string signinCode);
    void didCreate() override;

    void setSigninCode(const std::optional<std::string>& code);
    const std::string& signinCode() const { return signinCode_; }
    bool animationFinished() const { return animationFinished_; }
    void buttonClicked();
    const std::shared_ptr<platform::Label>& codeLabel() const { return codeLabel_; }
    const std::shared_ptr<platform::ImageView>& ticketUpImageView() const {
        return ticketUpImageView_;
    }

  private:
    std::string signinCode_;
    bool animationFinished_ = true;
    std::shared_ptr<platform::Button> button_;
    std::shared_ptr<platform::Label> codeLabel_;
    std::shared_ptr<platform::ImageView> ticketUpImageView_;
    std::shared_ptr<platform::ImageView> ticketDownImageView_;
    double ticketHeight_ = 0;
};
