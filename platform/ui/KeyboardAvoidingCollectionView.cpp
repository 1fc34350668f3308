/*
 * The helper is made after the base it refers to and destroyed before it.
 */
#include "platform/ui/KeyboardAvoidingCollectionView.h"

namespace platform {

KeyboardAvoidingCollectionView::KeyboardAvoidingCollectionView(
    const Rect& frame, std::shared_ptr<CollectionViewLayout> layout)
    : CollectionView(frame, std::move(layout)),
      avoiding_(std::make_unique<KeyboardAvoiding>(*this)) {}

}  // namespace platform
