#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/ParagraphStyle.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/WeakRef.h"

namespace platform {

class TextField;

// Posted with the field as the sender.
inline constexpr const char* UITextFieldTextDidBeginEditingNotification =
    "UITextFieldTextDidBeginEditingNotification";
inline constexpr const char* UITextFieldTextDidChangeNotification =
    "UITextFieldTextDidChangeNotification";
inline constexpr const char* UITextFieldTextDidEndEditingNotification =
    "UITextFieldTextDidEndEditingNotification";

// The field's listener. Every method is optional; one not overridden gives the platform's
// answer for a listener that does not implement it. `textField` is the should-change question
// (range in UTF-16 units, the replacement text).
class TextFieldDelegate {
  public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField& field) { return true; }
    virtual void textFieldDidBeginEditing(TextField& field) {}
    virtual bool textFieldShouldEndEditing(TextField& field) { return true; }
    virtual void textFieldDidEndEditing(TextField& field) {}
    virtual bool textField(TextField& field, Utf16Range range, const std::string& replacement) {
        return true;
    }
    virtual bool textFieldShouldClear(TextField& field) { return true; }
    virtual bool textFieldShouldReturn(TextField& field) { return true; }
};

enum class TextBorderStyle { None = 0, Line, Bezel, RoundedRect };
enum class KeyboardType {
    Default = 0,
    ASCIICapable,
    NumbersAndPunctuation,
    URL,
    NumberPad,
    PhonePad,
    NamePhonePad,
    EmailAddress,
    DecimalPad
};
enum class ReturnKeyType {
    Default = 0,
    Go,
    Google,
    Join,
    Next,
    Route,
    Search,
    Send,
    Yahoo,
    Done,
    EmergencyCall,
    Continue
};
enum class TextFieldViewMode { Never = 0, WhileEditing, UnlessEditing, Always };

// A one-line text field. Typing goes through the delegate's should-change question; the return
// key asks should-return and then sends "did end on exit". A field asked to become first
// responder before it is in a window becomes it once it is placed in one.
class TextField : public Control, public TextInput {
  public:
    TextField();
    explicit TextField(const Rect& frame);

    const std::string& text() const { return text_; }
    // Set by code: no delegate question, no notification, the caret goes to the end.
    void setText(std::string text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string placeholder) { placeholder_ = std::move(placeholder); }
    const Font& font() const { return font_; }
    void setFont(const Font& font) { font_ = font; }
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color) { textColor_ = color; }
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment) { alignment_ = alignment; }
    TextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(TextBorderStyle style) { borderStyle_ = style; }
    bool isSecureTextEntry() const { return secure_; }
    // The text as anything outside the field may show it: a secure field's as one "*" a
    // character, never its characters.
    std::string shownText() const;
    void setSecureTextEntry(bool secure) { secure_ = secure; }
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
    TextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(TextFieldViewMode mode) { clearButtonMode_ = mode; }
    const std::shared_ptr<View>& leftView() const { return leftView_; }
    void setLeftView(std::shared_ptr<View> view) { leftView_ = std::move(view); }
    TextFieldViewMode leftViewMode() const { return leftViewMode_; }
    void setLeftViewMode(TextFieldViewMode mode) { leftViewMode_ = mode; }
    Utf16Range selectedRange() const { return selection_; }
    // Clamped to the text, widened to whole code points.
    void setSelectedRange(Utf16Range range);
    bool isEditing() const { return editing_; }

    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(WeakRef<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }

    // The keyboard.
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    bool hasText() const override { return !text_.empty(); }
    // The clear button: asks should-clear, then empties the field as an edit.
    void clear();

    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool takesKeyboard() const override { return true; }
    // Asked to become first responder while out of a window, not yet done.
    bool wantsFirstResponder() const { return pendingFirstResponder_; }

    Size intrinsicContentSize() const override;
    void didMoveToWindow() override;

  protected:
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;
    // A tap brings the keyboard up (the delegate asked first).
    void didTap() override { becomeFirstResponder(); }

  private:
    bool applyEdit(const TextEdit& edit);
    void pressReturn();

    std::string text_;
    std::string placeholder_;
    Font font_ = Font::systemFontOfSize(Font::kLabelFontSize);
    Color textColor_ = Color::blackColor();
    TextAlignment alignment_ = TextAlignment::Natural;
    TextBorderStyle borderStyle_ = TextBorderStyle::None;
    bool secure_ = false;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    TextFieldViewMode clearButtonMode_ = TextFieldViewMode::Never;
    std::shared_ptr<View> leftView_;
    TextFieldViewMode leftViewMode_ = TextFieldViewMode::Never;
    Utf16Range selection_;
    bool editing_ = false;
    bool pendingFirstResponder_ = false;
    WeakRef<TextFieldDelegate> delegate_;
};

}  // namespace platform
