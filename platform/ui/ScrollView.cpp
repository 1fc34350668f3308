#include "platform/ui/ScrollView.h"

namespace platform {

ScrollView::ScrollView() {
    setClipsToBounds(true);
}

ScrollView::ScrollView(const Rect& frame) : ScrollView() {
    setFrame(frame);
}

void ScrollView::setContentOffset(Point offset) {
    setBounds({offset, bounds().size});
}

void ScrollView::setContentOffset(Point offset, bool animated) {
    if (!animated) {
        setContentOffset(offset);
        return;
    }
    View::animateWithDuration(kScrollAnimationDuration,
                              [this, offset] { setContentOffset(offset); });
}

}  // namespace platform
