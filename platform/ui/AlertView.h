#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AlertPresentation.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

namespace platform {

class AlertView;
class TextField;

// The delegate alert's listener; every method optional.
class AlertViewDelegate {
  public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertView_clickedButtonAtIndex(AlertView& alert, long index) {}
    virtual void alertView_willDismissWithButtonIndex(AlertView& alert, long index) {}
    virtual void alertView_didDismissWithButtonIndex(AlertView& alert, long index) {}
    virtual void willPresentAlertView(AlertView& alert) {}
    virtual void didPresentAlertView(AlertView& alert) {}
};

enum class AlertViewStyle { Default = 0, SecureTextInput, PlainTextInput, LoginAndPasswordInput };

// The older alert: a title, a message, a cancel button (index 0 when given) and other buttons,
// a tag, and a listener told the clicked index. It shows in the application's alert window,
// which is the key window while an alert is up. A tap tells the listener clicked, will-dismiss,
// then did-dismiss; a dismissal by code tells only will- and did-dismiss.
class AlertView : public View, public AlertPresentation {
  public:
    AlertView(std::string title, std::string message, WeakRef<AlertViewDelegate> delegate,
              std::optional<std::string> cancelButtonTitle,
              std::vector<std::string> otherButtonTitles = {});

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const std::string& message() const { return message_; }
    void setMessage(std::string message) { message_ = std::move(message); }
    std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(WeakRef<AlertViewDelegate> delegate) { delegate_ = std::move(delegate); }
    long addButtonWithTitle(std::string title);
    long numberOfButtons() const { return static_cast<long>(titles_.size()); }
    std::string buttonTitleAtIndex(long index) const;
    // -1 when there is none.
    long cancelButtonIndex() const { return cancelIndex_; }
    long firstOtherButtonIndex() const;
    AlertViewStyle alertViewStyle() const { return style_; }
    void setAlertViewStyle(AlertViewStyle style);
    std::shared_ptr<TextField> textFieldAtIndex(long index) const;
    bool isVisible() const { return visible_; }

    void show();
    void dismissWithClickedButtonIndex(long index, bool animated);

    std::string alertTitle() const override { return title_; }
    std::string alertMessage() const override { return message_; }
    bool isSheet() const override { return false; }
    std::vector<Button> buttons() const override;
    std::vector<std::shared_ptr<TextField>> alertTextFields() const override { return fields_; }
    bool pressButtonAtIndex(long index) override;

  private:
    void dismiss(long index);

    std::string title_;
    std::string message_;
    WeakRef<AlertViewDelegate> delegate_;
    std::vector<std::string> titles_;
    long cancelIndex_ = -1;
    AlertViewStyle style_ = AlertViewStyle::Default;
    std::vector<std::shared_ptr<TextField>> fields_;
    bool visible_ = false;
};

}  // namespace platform
