#pragma once

#include <memory>
#include <string>

#include "app/framework/list/TemplateCell.h"
#include "platform/ui/WeakRef.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

// Told when the phone button of a detail row is tapped.
class KibPickDetailCellDelegate {
  public:
    virtual ~KibPickDetailCellDelegate() = default;
    virtual void KibPickDetailCellClickPhone() {}
};

// A detail row of a request: a title, a value wrapped by character within 190 points, and a
// phone button on the "手机号" row only.
class KibPickDetailCell : public TemplateCell {
  public:
    static constexpr const char* kIdentifier = "cellId";
    static constexpr const char* kPhoneTitle = "手机号";
    static constexpr const char* kPhoneImage = "class_personal_details_btn_phone_normal";
    static constexpr const char* kPhonePressedImage = "class_personal_details_btn_phone_press";

    explicit KibPickDetailCell(std::string reuseIdentifier = kIdentifier);

    void setTitle(const std::string& title, const std::string& value);
    void didPhoneButtonClicked();
    void layoutSubviews() override;

    std::shared_ptr<KibPickDetailCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(platform::WeakRef<KibPickDetailCellDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& valueLabel() const { return valueLabel_; }
    const std::shared_ptr<platform::Button>& phoneButton() const { return phoneButton_; }

  private:
    platform::WeakRef<KibPickDetailCellDelegate> delegate_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> valueLabel_;
    std::shared_ptr<platform::Button> phoneButton_;
};
