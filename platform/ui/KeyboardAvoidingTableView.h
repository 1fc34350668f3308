#pragma once

#include <memory>

#include "platform/ui/KeyboardAvoiding.h"
#include "platform/ui/TableView.h"

namespace platform {

// A TableView that keeps its focused field above the keyboard (KeyboardAvoiding).
class KeyboardAvoidingTableView : public TableView {
  public:
    explicit KeyboardAvoidingTableView(const Rect& frame,
                                       TableViewStyle style = TableViewStyle::Plain);

    KeyboardAvoiding& keyboardAvoiding() { return *avoiding_; }

  private:
    std::unique_ptr<KeyboardAvoiding> avoiding_;
};

}  // namespace platform
