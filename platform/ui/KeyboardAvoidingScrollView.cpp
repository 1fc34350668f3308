/*
 * Attaches the keyboard helper to a scroll view once its base is built.
 */
#include "platform/ui/KeyboardAvoidingScrollView.h"

namespace platform {

KeyboardAvoidingScrollView::KeyboardAvoidingScrollView(const Rect& frame)
    : ScrollView(frame), avoiding_(std::make_unique<KeyboardAvoiding>(*this)) {}

}  // namespace platform
