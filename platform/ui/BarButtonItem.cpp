/*
 * Fills in the items that need no target and runs an item's action. Callers make an item, then a
 * tap ends in sendAction, which calls the stored handler.
 */
#include "platform/ui/BarButtonItem.h"

#include "platform/ui/View.h"

namespace platform {

std::shared_ptr<BarButtonItem> BarButtonItem::withCustomView(std::shared_ptr<View> view) {
    auto item = std::make_shared<BarButtonItem>();
    item->customView_ = std::move(view);
    return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::fixedSpace(double width) {
    auto item = std::make_shared<BarButtonItem>();
    item->system_ = BarButtonSystemItem::FixedSpace;
    item->width_ = width;
    return item;
}

std::string BarButtonItem::displayTitle() const {
    // An explicit title wins over the system text, so a Cancel item titled "Back" shows "Back".
    if (!title_.empty()) return title_;
    switch (system_) {
        case BarButtonSystemItem::Done:
            return "完成";
        case BarButtonSystemItem::Cancel:
            return "取消";
        case BarButtonSystemItem::Edit:
            return "编辑";
        case BarButtonSystemItem::Save:
            return "存储";
        default:
            return "";
    }
}

bool BarButtonItem::sendAction() {
    if (!enabled_ || !handler_) return false;
    auto keep = sharedFrom(this);
    // Calls a copy, because the action may replace handler_ through setHandler and so destroy the
    // function still running. True means a handler ran, even if its target was gone.
    const Handler handler = handler_;
    handler(*this);
    return true;
}

}  // namespace platform
