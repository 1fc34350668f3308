#include "platform/ui/ProgressView.h"

namespace platform {

void ProgressView::setProgress(float progress) {
    if (!(progress > 0)) {
        progress_ = 0;
    } else {
        progress_ = progress < 1 ? progress : 1;
    }
}

}  // namespace platform
