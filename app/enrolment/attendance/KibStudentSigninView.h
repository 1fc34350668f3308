#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

namespace platform {
class Button;
class Label;
}  // namespace platform

class KibStudentSigninViewDelegate {
  public:
    virtual ~KibStudentSigninViewDelegate() = default;
    virtual void studentSigninViewSigninWithCode(const std::string& code) = 0;
};

// The code entry of the class menu's sign-in: an invisible field takes the typing and each key
// goes into the first empty of four digit labels (a delete empties the last filled one); the
// code is read from the labels.
class KibStudentSigninView : public platform::View, public platform::TextFieldDelegate {
  public:
    static constexpr const char* kPrompt = "请输入签到码";
    static constexpr const char* kButtonTitle = "签到";
    static constexpr const char* kSucceeded = "签到成功";
    static constexpr const char* kEmptyCode = "不能为空";

    KibStudentSigninView(const platform::Rect& frame,
                         platform::WeakRef<KibStudentSigninViewDelegate> delegate);
    void didCreate() override;

    void setSigninSuccess();
    void signinClicked();
    void contentTapped();
    std::string code() const;
    const std::vector<std::shared_ptr<platform::Label>>& labels() const { return labels_; }
    const std::shared_ptr<platform::TextField>& textField() const { return textField_; }
    const std::shared_ptr<platform::Button>& signinButton() const { return signinButton_; }
    const std::shared_ptr<platform::View>& contentView() const { return contentView_; }
    bool isMineFirstResponder() const { return isMineFirstResponder_; }
    bool needsLayout() const { return needsLayout_; }

    bool textField(platform::TextField& field, platform::Utf16Range range,
                   const std::string& replacement) override;

  private:
    void observeKeyboard();
    void keyboardWillShow(const platform::Notification& notification);
    void keyboardWillHide(const platform::Notification& notification);
    // Moves the content by `rise` points up (negative: down), as much shorter.
    void liftContent(double rise, double duration);

    platform::WeakRef<KibStudentSigninViewDelegate> delegate_;
    std::shared_ptr<platform::TextField> textField_;
    std::vector<std::shared_ptr<platform::Label>> labels_;
    std::shared_ptr<platform::View> contentView_;
    std::shared_ptr<platform::Button> signinButton_;
    std::shared_ptr<platform::Label> signSuccessLabel_;
    bool isMineFirstResponder_ = false;
    bool needsLayout_ = false;
};
