#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakRef.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

// The older member detail's listener for the mobile row's two buttons.
class PersonDetailCellDelegate {
  public:
    virtual ~PersonDetailCellDelegate() = default;
    virtual void callMobilePhone() = 0;
    virtual void sendMessage() = 0;
};

// A title and its value; the mobile number's row adds a call and a message button and keeps its
// value narrower for them.
class KibPersonDetailCell : public platform::TableViewCell {
  public:
    static constexpr const char* kIdentifier = "PersonDetailCell";
    static constexpr const char* kMobileTitle = "手机号码";
    static constexpr double kMobileWidth = 130;
    static constexpr double kWidth = 200;
    static constexpr double kMinimumHeight = 40;
    static constexpr double kMaximumHeight = 1000;

    KibPersonDetailCell(platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
                        const std::string& identifier = "");

    // The row's height for a value: its text in system 14, wrapped by character in the row's
    // width, at least 40 and at most 1000.
    static double heightFor(const std::string& title, const std::string& info);
    void setTitle(const std::string& title, const std::string& info);
    void setDelegate(platform::WeakRef<PersonDetailCellDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& infoLabel() const { return infoLabel_; }
    const std::shared_ptr<platform::Button>& phoneButton() const { return phoneButton_; }
    const std::shared_ptr<platform::Button>& messageButton() const { return messageButton_; }

  private:
    void phoneTapped();
    void messageTapped();

    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> infoLabel_;
    std::shared_ptr<platform::Button> phoneButton_;
    std::shared_ptr<platform::Button> messageButton_;
    platform::WeakRef<PersonDetailCellDelegate> delegate_;
};
