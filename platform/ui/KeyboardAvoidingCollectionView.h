#pragma once

#include <memory>

#include "platform/ui/CollectionView.h"
#include "platform/ui/KeyboardAvoiding.h"

namespace platform {

// A CollectionView that keeps its focused field above the keyboard (KeyboardAvoiding).
class KeyboardAvoidingCollectionView : public CollectionView {
  public:
    KeyboardAvoidingCollectionView(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout);

    KeyboardAvoiding& keyboardAvoiding() { return *avoiding_; }

  private:
    std::unique_ptr<KeyboardAvoiding> avoiding_;
};

}  // namespace platform
