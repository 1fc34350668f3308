#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/framework/base/TemplateViewController.h"

namespace platform {
class TextField;
}

// Edits one profile field as a text and saves it at once under the field's key; the caller
// hears whether it was saved and what was saved. "保存" asks the caller's check first.
class WyxUserEditTextViewController : public TemplateViewController {
  public:
    static constexpr const char* kSaveTitle = "保存";
    static constexpr const char* kBusyKey = "PleaseWaitting";
    static constexpr const char* kSavedKey = "ModifiedSuccessfully";

    using VerifyBlock = std::function<bool(const std::string& text)>;
    using CompletionBlock =
        std::function<void(bool saved, const std::optional<std::string>& value)>;

    void viewDidLoad() override;
    // Checks the value and saves it.
    void confirm();

    const std::string& userId() const { return userId_; }
    void setUserId(std::string userId) { userId_ = std::move(userId); }
    const std::string& editKey() const { return editKey_; }
    void setEditKey(std::string key) { editKey_ = std::move(key); }
    const std::string& oldValue() const { return oldValue_; }
    void setOldValue(std::string value);
    void setVerifyBlc(VerifyBlock verify) { verifyBlc_ = std::move(verify); }
    void setCompletionBlc(CompletionBlock completion) { completionBlc_ = std::move(completion); }
    const std::shared_ptr<platform::TextField>& textField() const { return textField_; }

    // The text trimmed of blanks and line breaks at both ends.
    static std::string trimmed(const std::string& text);

  protected:
    // Sends {"userId", key: sent}; once saved, reports `shown` and goes back.
    void save(const std::string& sent, const std::string& shown);

  private:
    std::string userId_;
    std::string editKey_;
    std::string oldValue_;
    VerifyBlock verifyBlc_;
    CompletionBlock completionBlc_;
    std::shared_ptr<platform::TextField> textField_;
};
