#pragma once

#include <functional>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/composer/input/JixInputEditor.h"
#include "app/composer/input/JixInputViewDelegate.h"
#include "app/composer/keyboard/JixEmojiView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

class JixVoiceRecorder;

namespace platform {
class Button;
class ImageView;
struct Notification;
}  // namespace platform

// The composer bar under the topic detail and featured-comment pages: a text row that grows with
// its text, a switch to a hold-to-talk button that records a voice clip with the shared
// recorder, and under the row a panel with the emoji keyboard or the two image sources. The bar
// sits on the system keyboard while it shows, and tells its owner of every move so that the page
// can shift its table. Emoji and "[…]" units are deleted whole (JixInputEditor). A hold that the
// system cancels ends like a release outside the button. Made from the layout "JixInputView".
class JixInputView : public platform::View,
                     public platform::TextViewDelegate,
                     public JixEmojiViewDelegate {
  public:
    static constexpr const char* kLayoutName = "JixInputView";
    static constexpr double kRestHeight = 44;
    static constexpr double kMoveDuration = 0.25;
    static constexpr double kShortestKeyboardMove = 0.15;
    // The page's own coordinates start this far below the screen's top.
    static constexpr double kPageTop = 64;
    static constexpr double kLowestRow = 32;
    static constexpr double kHighestRow = 90;
    static constexpr long kOptionTagBase = 2421;
    static constexpr const char* kHoldImage = "input_holdon_normal";
    static constexpr const char* kHoldPressedImage = "input_holdon_press";
    static constexpr const char* kOptionBackground = "input_option_bg";
    static constexpr const char* kHoldTitle = "按住说话";

    struct Option {
        const char* title;
        const char* image;
        const char* highlightImage;
    };
    // By position; the position is the source type reported.
    static const std::vector<Option>& options();

    // The bar of the layout, at `frame`, with its parts made.
    static std::shared_ptr<JixInputView> initWithFrame(
        const platform::Rect& frame, platform::WeakRef<JixInputViewDelegate> delegate);
    JixInputView();
    ~JixInputView() override;

    void setPreText(const std::string& name);
    // What the owner runs once the server took `text`: the bar empties then, unless it holds
    // other text by now. Until then, and after a failure, the text stays where it was typed.
    std::function<void()> clearWhenSent(const std::string& text);
    void beginEdit();
    void endEdit();

    std::shared_ptr<JixInputViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(platform::WeakRef<JixInputViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    const platform::Rect& orignFrame() const { return orignFrame_; }
    double upperHeight() const { return upperHeight_; }
    const std::optional<std::string>& preText() const { return editor_.preText(); }
    const std::vector<platform::Utf16Range>& emojiRangeArray() const {
        return editor_.emojiRangeArray();
    }
    const std::shared_ptr<JixEmojiView>& emojiKeyboard() const { return emojiKeyboard_; }
    std::shared_ptr<JixVoiceRecorder> voiceRecorder() const;
    std::shared_ptr<platform::View> inputView() const { return inputView_.lock(); }
    std::shared_ptr<platform::View> optionView() const { return optionView_.lock(); }
    std::shared_ptr<platform::TextView> inputTextView() const { return inputTextView_.lock(); }
    std::shared_ptr<platform::ImageView> textBgImgView() const { return textBgImgView_.lock(); }
    std::shared_ptr<platform::Button> switchButton() const { return switchButton_.lock(); }
    std::shared_ptr<platform::Button> emojiButton() const { return emojiButton_.lock(); }
    std::shared_ptr<platform::Button> moreButton() const { return moreButton_.lock(); }
    std::shared_ptr<platform::Button> holdonButton() const { return holdonButton_.lock(); }
    std::shared_ptr<platform::Button> optionButton(std::size_t position) const;

    bool textView(platform::TextView& view, platform::Utf16Range range,
                  const std::string& replacement) override;
    void textViewDidBeginEditing(platform::TextView& view) override;
    void emojiView_didEmojiClickedWithCode(JixEmojiView& view, const std::string& code,
                                           const std::string& url) override;

  private:
    friend struct JixInputViewLayout;

    void prepareViews();
    void makeOptions(platform::View& panel);
    void observeKeyboard();
    bool answers(JixInputViewDelegate::Operation operation) const;
    double panelHeight() const;
    // The bottom edge of the owner's visible area.
    double restBottom() const { return orignFrame_.origin.y + kRestHeight; }

    void didSwitch();
    void didEmoji();
    void didMore();
    void didOption(platform::Button& button);
    void didHoldDown();
    void didHoldDragInside();
    void didHoldDragOutside();
    void didHoldUpInside();
    void didHoldUpOutside();

    // Offers the text to the owner; without an owner that takes text the bar empties at once.
    void send();
    void setText(const std::string& text, std::optional<std::size_t> caret = std::nullopt);
    void measureHeight(const std::string& text);
    void openPanel();
    void closePanel();
    void moveTo(double y, double duration);
    void keyboardWillChangeFrame(const platform::Notification& notification);
    void showText();

    platform::WeakRef<JixInputViewDelegate> delegate_;
    platform::Rect orignFrame_;
    double upperHeight_ = kRestHeight;
    JixInputEditor editor_;
    std::shared_ptr<JixEmojiView> emojiKeyboard_;
    std::weak_ptr<platform::View> inputView_;
    std::weak_ptr<platform::View> optionView_;
    std::weak_ptr<platform::TextView> inputTextView_;
    std::weak_ptr<platform::ImageView> textBgImgView_;
    std::weak_ptr<platform::Button> switchButton_;
    std::weak_ptr<platform::Button> emojiButton_;
    std::weak_ptr<platform::Button> moreButton_;
    std::weak_ptr<platform::Button> holdonButton_;
    std::vector<std::weak_ptr<platform::Button>> optionButtons_;
};
