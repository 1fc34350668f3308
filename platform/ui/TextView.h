#pragma once

#include <optional>
#include <string>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/ParagraphStyle.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/WeakRef.h"

namespace platform {

class TextView;

// Posted with the text view as the sender.
inline constexpr const char* UITextViewTextDidBeginEditingNotification =
    "UITextViewTextDidBeginEditingNotification";
inline constexpr const char* UITextViewTextDidChangeNotification =
    "UITextViewTextDidChangeNotification";
inline constexpr const char* UITextViewTextDidEndEditingNotification =
    "UITextViewTextDidEndEditingNotification";

// The text view's listener; every method optional, as for the text field. `textView` is the
// should-change question (UTF-16 range, replacement; "\n" for the return key).
class TextViewDelegate {
  public:
    virtual ~TextViewDelegate() = default;
    virtual bool textViewShouldBeginEditing(TextView& view) { return true; }
    virtual void textViewDidBeginEditing(TextView& view) {}
    virtual bool textViewShouldEndEditing(TextView& view) { return true; }
    virtual void textViewDidEndEditing(TextView& view) {}
    virtual bool textView(TextView& view, Utf16Range range, const std::string& replacement) {
        return true;
    }
    virtual void textViewDidChange(TextView& view) {}
    virtual void textViewDidChangeSelection(TextView& view) {}
};

// A multi-line, scrolling text input. Typing goes through the delegate's should-change question;
// the return key inserts a line break (unless the delegate refuses it).
class TextView : public ScrollView, public TextInput {
  public:
    TextView();
    explicit TextView(const Rect& frame);

    const std::string& text() const;
    void setText(std::string text);
    const std::optional<AttributedString>& attributedText() const { return attributed_; }
    void setAttributedText(std::optional<AttributedString> text);
    const Font& font() const { return font_; }
    void setFont(const Font& font) { font_ = font; }
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color) { textColor_ = color; }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }
    bool isEditable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool selectable) { selectable_ = selectable; }
    EdgeInsets textContainerInset() const { return containerInset_; }
    void setTextContainerInset(EdgeInsets insets) { containerInset_ = insets; }
    Utf16Range selectedRange() const { return selection_; }
    void setSelectedRange(Utf16Range range);
    bool isEditing() const { return editing_; }
    // The last range asked to be scrolled into sight.
    std::optional<Utf16Range> lastScrolledRange() const { return scrolledRange_; }
    void scrollRangeToVisible(Utf16Range range) { scrolledRange_ = range; }

    std::shared_ptr<TextViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(WeakRef<TextViewDelegate> delegate) { delegate_ = std::move(delegate); }

    void insertText(const std::string& text) override;
    void deleteBackward() override;
    bool hasText() const override { return !text().empty(); }

    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }

    // Shown in a lighter colour while the text is empty (the screen reads it).
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder) { placeholder_ = std::move(placeholder); }

    // A tap on an editable text view brings the keyboard up (the delegate asked first).
    bool receiveTap() override;
    bool canBecomeFirstResponder() const override { return editable_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool takesKeyboard() const override { return true; }

    // The text's height at the view's width inside the container insets.
    Size sizeThatFits(Size size) const override;

  protected:
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;

  private:
    bool applyEdit(const TextEdit& edit);

    std::string text_;
    std::string placeholder_;
    KeyboardType keyboardType_ = KeyboardType::Default;
    std::optional<AttributedString> attributed_;
    Font font_ = Font::systemFontOfSize(Font::kDefaultSize);
    Color textColor_ = Color::blackColor();
    TextAlignment alignment_ = TextAlignment::Natural;
    bool editable_ = true;
    bool selectable_ = true;
    EdgeInsets containerInset_{8, 0, 8, 0};
    Utf16Range selection_;
    bool editing_ = false;
    std::optional<Utf16Range> scrolledRange_;
    WeakRef<TextViewDelegate> delegate_;
};

}  // namespace platform
