#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

namespace platform {

class SearchBar;

// The bar's listener. Every method is optional; one not overridden gives the platform's answer
// for a listener that does not implement it. `searchBar_shouldChangeTextInRange` is asked before
// each edit (range in UTF-16 units), `searchBar_textDidChange` told after it.
class SearchBarDelegate {
  public:
    virtual ~SearchBarDelegate() = default;
    virtual bool searchBarShouldBeginEditing(SearchBar& bar) { return true; }
    virtual void searchBarTextDidBeginEditing(SearchBar& bar) {}
    virtual bool searchBarShouldEndEditing(SearchBar& bar) { return true; }
    virtual void searchBarTextDidEndEditing(SearchBar& bar) {}
    virtual bool searchBar_shouldChangeTextInRange(SearchBar& bar, Utf16Range range,
                                                   const std::string& replacement) {
        return true;
    }
    virtual void searchBar_textDidChange(SearchBar& bar, const std::string& text) {}
    virtual void searchBarSearchButtonClicked(SearchBar& bar) {}
    virtual void searchBarCancelButtonClicked(SearchBar& bar) {}
};

// A plain search bar: one text field (the driver taps and types into it, "\n" is the search
// key) and a cancel button beside it that shows only when asked. The bar's border is drawn by
// its layer (width and colour).
class SearchBar : public View, public TextFieldDelegate {
  public:
    static constexpr double kHeight = 44;
    static constexpr double kMargin = 8;
    static constexpr double kCancelWidth = 60;
    static constexpr double kCancelDuration = 0.25;
    static constexpr const char* kCancelTitle = "取消";

    SearchBar();
    explicit SearchBar(const Rect& frame);

    const std::string& text() const { return field_->text(); }
    // Set by code: the listener is not told.
    void setText(std::string text) { field_->setText(std::move(text)); }
    const std::string& placeholder() const { return field_->placeholder(); }
    void setPlaceholder(std::string placeholder) { field_->setPlaceholder(std::move(placeholder)); }
    const std::optional<Color>& barTintColor() const { return barTint_; }
    void setBarTintColor(std::optional<Color> color);
    bool showsCancelButton() const { return showsCancel_; }
    void setShowsCancelButton(bool shows) { setShowsCancelButton(shows, false); }
    // Animated, the button slides in or out over kCancelDuration.
    void setShowsCancelButton(bool shows, bool animated);

    const std::shared_ptr<TextField>& searchField() const { return field_; }
    const std::shared_ptr<Button>& cancelButton() const { return cancel_; }
    std::shared_ptr<SearchBarDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(WeakRef<SearchBarDelegate> delegate) { delegate_ = std::move(delegate); }

    // The keyboard goes to (and comes back from) the bar's field.
    bool becomeFirstResponder() override { return field_->becomeFirstResponder(); }
    bool resignFirstResponder() override { return field_->resignFirstResponder(); }
    bool isEditing() const { return field_->isFirstResponder(); }

    Size sizeThatFits(Size size) const override { return {size.width, kHeight}; }
    void layoutSubviews() override;

    bool textFieldShouldBeginEditing(TextField& field) override;
    void textFieldDidBeginEditing(TextField& field) override;
    bool textFieldShouldEndEditing(TextField& field) override;
    void textFieldDidEndEditing(TextField& field) override;
    bool textField(TextField& field, Utf16Range range, const std::string& replacement) override;
    bool textFieldShouldReturn(TextField& field) override;

  private:
    void build();
    void textChanged();
    void cancelTapped();

    std::shared_ptr<TextField> field_;
    std::shared_ptr<Button> cancel_;
    std::optional<Color> barTint_;
    bool showsCancel_ = false;
    WeakRef<SearchBarDelegate> delegate_;
};

}  // namespace platform
