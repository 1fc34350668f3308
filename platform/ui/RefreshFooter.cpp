/*
 * Sets the height that later placement keeps; the width is provisional.
 */
#include "platform/ui/RefreshFooter.h"

namespace platform {

RefreshFooter::RefreshFooter() {
    setFrame({0, 0, 320, kHeight});
}

}  // namespace platform
