#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
}

// The comment input bar of an article and its comment list: one line of text, the emoji
// switch and the send button. A lone line break sends instead of being typed.
class WyxSubscribeDetailCommentView : public platform::View, public platform::TextFieldDelegate {
  public:
    static constexpr double kHeight = 50;
    static constexpr const char* kSendTitle = "发送";
    static constexpr const char* kEmptyComment = "评论不能为空";
    static constexpr const char* kDeleteCode = "delete";

    static std::shared_ptr<WyxSubscribeDetailCommentView> viewFromXIB();
    explicit WyxSubscribeDetailCommentView(const platform::Rect& frame);

    // The text after an emoji key: "delete" takes the last character (a whole surrogate pair,
    // one character of a bracketed code), any other code is appended as it is.
    static std::string textAfterEmojiKey(const std::string& text, const std::string& code);

    // Called with the typed text; an empty text is refused here with kEmptyComment.
    void setFireBtnClcked(std::function<void(const std::string&)> fired) {
        fireBtnClcked_ = std::move(fired);
    }
    void setEmojiBtnClicked(std::function<void(bool)> clicked) {
        emojiBtnClicked_ = std::move(clicked);
    }
    void fireBtnCliked();
    void emojiBtnClicked();
    void setShadow();
    bool textField(platform::TextField& field, platform::Utf16Range range,
                   const std::string& replacement) override;
    void layoutSubviews() override;

    const std::shared_ptr<platform::TextField>& textField() const { return textField_; }
    const std::shared_ptr<platform::Button>& fireBtn() const { return fireBtn_; }
    const std::shared_ptr<platform::Button>& emojiBtn() const { return emojiBtn_; }
    bool emojiIsAppeared() const { return emojiIsAppeared_; }

  private:
    std::shared_ptr<platform::TextField> textField_;
    std::shared_ptr<platform::Button> fireBtn_;
    std::shared_ptr<platform::Button> emojiBtn_;
    bool emojiIsAppeared_ = false;
    std::function<void(const std::string&)> fireBtnClcked_;
    std::function<void(bool)> emojiBtnClicked_;
};
