/*
 * Keeps one entry per running send, holding its control weakly.
 */
#include "app/framework/controls/KibSendingMarks.h"

#include "platform/ui/Control.h"

bool KibSendingMarks::begin(const std::string& key, platform::Control* control) {
    if (isSending(key)) return false;
    // Stays empty without a control, leaving end() nothing to enable.
    std::weak_ptr<platform::Control> shown;
    if (control) {
        shown = platform::sharedFrom(control);
        control->setEnabled(false);
    }
    running_.emplace(key, shown);
    return true;
}

void KibSendingMarks::end(const std::string& key) {
    auto it = running_.find(key);
    if (it == running_.end()) return;
    // A control destroyed meanwhile is skipped, yet its mark still goes.
    if (auto control = it->second.lock()) control->setEnabled(true);
    running_.erase(it);
}
