/*
 * Passes the store's unread-changed notices to the page's read callback. One held_ flag stands for
 * any number of notices heard off the screen, so five of them end in a single read at the next
 * appearance.
 */
#include "app/message/pages/KibStoreChangeReader.h"

#include <string>

#include "app/message/KibMessageDatabase.h"
#include "platform/ui/ViewController.h"

KibStoreChangeReader::~KibStoreChangeReader() {
    // An empty read_ means start was not called, so there is no observer to remove.
    if (read_) platform::NotificationCenter::defaultCenter().removeObserver(token_);
}

void KibStoreChangeReader::start(const platform::ViewController& page, std::function<void()> read) {
    read_ = std::move(read);
    token_ = platform::NotificationCenter::defaultCenter().addObserver(
        static_cast<const void*>(nullptr),
        std::string(KibMessageDatabase::kUnreadMessageChangedNotification), nullptr,
        [this, &page](const platform::Notification&) {
            if (page.isOffScreen()) {
                held_ = true;
                return;
            }
            read_();
        });
}

void KibStoreChangeReader::pageWillAppear() {
    if (!held_) return;
    held_ = false;
    read_();
}
