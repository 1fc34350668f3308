/*
 * Looks up a button's index by exact title in a fresh list from buttons(), disabled ones included.
 */
#include "platform/ui/AlertPresentation.h"

namespace platform {

long AlertPresentation::indexOfButton(const std::string& title) const {
    const auto all = buttons();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].title == title) return static_cast<long>(i);
    }
    return -1;
}

}  // namespace platform
