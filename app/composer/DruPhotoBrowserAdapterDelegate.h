#pragma once

// The owner of a photo browser adapter: the page the browser opens over or on. A listener that
// does not take the option button leaves it doing nothing.
class DruPhotoBrowserAdapterDelegate {
  public:
    virtual ~DruPhotoBrowserAdapterDelegate() = default;
    // The browser's option button, pressed on the photo at that position.
    virtual void photoBrowserShowDetailAtIndex(long long index) {}
};
