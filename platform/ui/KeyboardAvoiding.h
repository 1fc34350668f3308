#pragma once

#include <optional>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/EdgeInsets.h"
#include "platform/ui/Rect.h"

namespace platform {

class ScrollView;
class View;

// What the keyboard-avoiding scroll, table and collection views share: while the keyboard covers
// part of the view, its bottom inset grows by the covered height and the focused field inside
// it is scrolled into the part that shows; when the keyboard goes, the inset it had returns.
// It listens to the keyboard's notifications for as long as it lives.
class KeyboardAvoiding {
  public:
    // Room kept between the focused field and the keyboard.
    static constexpr double kPadding = 10;

    explicit KeyboardAvoiding(ScrollView& view);
    ~KeyboardAvoiding();
    KeyboardAvoiding(const KeyboardAvoiding&) = delete;
    KeyboardAvoiding& operator=(const KeyboardAvoiding&) = delete;

    // The keyboard's frame in screen coordinates.
    void keyboardWillShow(const Rect& keyboardFrame);
    void keyboardWillHide();
    // The focused field inside the view into the part the keyboard leaves; nothing when none.
    void scrollToActiveField();
    // How much of the view the keyboard covers now.
    double coveredHeight() const { return covered_; }

  private:
    View* activeField() const;

    ScrollView& view_;
    std::optional<EdgeInsets> prior_;
    double covered_ = 0;
    std::vector<NotificationCenter::Token> tokens_;
};

}  // namespace platform
