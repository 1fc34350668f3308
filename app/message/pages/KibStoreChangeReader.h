#pragma once

#include <functional>

#include "platform/foundation/NotificationCenter.h"

namespace platform {
class ViewController;
}

// A page's answer to the message store's unread-changed notice: the page reads the store again
// at once while it is on the screen or coming on, and a notice heard while it is off the screen
// waits for its next appearance, so the pages under the one in use do not read the store (or
// ask the server) on every change. Lives as long as its page, as one of its members.
class KibStoreChangeReader {
  public:
    KibStoreChangeReader() = default;
    ~KibStoreChangeReader();
    KibStoreChangeReader(const KibStoreChangeReader&) = delete;
    KibStoreChangeReader& operator=(const KibStoreChangeReader&) = delete;

    void start(const platform::ViewController& page, std::function<void()> read);
    // From the page's viewWillAppear: a read held back runs now.
    void pageWillAppear();

  private:
    std::function<void()> read_;
    platform::NotificationCenter::Token token_;
    bool held_ = false;
};
