#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/framework/base/TemplateViewController.h"

namespace platform {
class TextView;
}

// Edits one profile field as a text and saves it at once under the field's key with
// "kib.v2.user.update"; the opener hears that it was saved and the value saved. "完成" asks the
// opener's check first (with the text as typed) and saves the text trimmed of blanks and line
// breaks at both ends.
class WyxUserEditTextViewController : public TemplateViewController {
  public:
    static constexpr const char* kDoneTitle = "完成";
    static constexpr const char* kBusyKey = "PleaseWaitting";
    static constexpr const char* kSavedKey = "ModifiedSuccessfully";

    using VerifyBlock = std::function<bool(const std::string& text)>;
    using CompletionBlock =
        std::function<void(bool saved, const std::optional<std::string>& value)>;

    void viewDidLoad() override;
    // The text view takes the focus once the page is on screen.
    void viewDidAppear(bool animated) override;
    // The "完成" button.
    void didModifyButtonClicked();

    const std::string& userId() const { return userId_; }
    void setUserId(std::string userId) { userId_ = std::move(userId); }
    const std::string& editKey() const { return editKey_; }
    void setEditKey(std::string key) { editKey_ = std::move(key); }
    const std::string& oldValue() const { return oldValue_; }
    // Also the text view's text.
    void setOldValue(std::string value);
    void setVerifyBlc(VerifyBlock verify) { verifyBlc_ = std::move(verify); }
    void setCompletionBlc(CompletionBlock completion) { completionBlc_ = std::move(completion); }
    // Null on the choice editor, which has none.
    const std::shared_ptr<platform::TextView>& textView() const { return textView_; }

    // The value the field gets, as the opener is told it.
    virtual std::string value() const;
    // What is sent: {"userId", key: value}.
    virtual nlohmann::json editUserDic() const;
    void updateUser(const nlohmann::json& changes);

    // The text trimmed of blanks and line breaks at both ends.
    static std::string trimmed(const std::string& text);

  protected:
    virtual bool hasTextView() const { return true; }
    // After the old value changed; the choice editor moves its mark.
    virtual void oldValueChanged() {}
    // Nothing to send: why, for the person; the text editor always has something.
    virtual void nothingToSend() {}

  private:
    std::string userId_;
    std::string editKey_;
    std::string oldValue_;
    VerifyBlock verifyBlc_;
    CompletionBlock completionBlc_;
    std::shared_ptr<platform::TextView> textView_;
};
