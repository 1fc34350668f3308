#pragma once

#include <memory>

#include "platform/ui/KeyboardAvoiding.h"
#include "platform/ui/ScrollView.h"

namespace platform {

// A ScrollView that keeps its focused field above the keyboard (KeyboardAvoiding).
class KeyboardAvoidingScrollView : public ScrollView {
  public:
    explicit KeyboardAvoidingScrollView(const Rect& frame);

    KeyboardAvoiding& keyboardAvoiding() { return *avoiding_; }

  private:
    std::unique_ptr<KeyboardAvoiding> avoiding_;
};

}  // namespace platform
