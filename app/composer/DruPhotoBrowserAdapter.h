#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/WeakRef.h"

class DruPhotoAdapter;

// The facade over the full-screen photo browser: the photos, the page it opens over, and how it
// opens. The browser it shows keeps the adapter alive, so the caller need not.
class DruPhotoBrowserAdapter : public platform::PhotoBrowserDelegate,
                               public std::enable_shared_from_this<DruPhotoBrowserAdapter> {
  public:
    // Type 1: presented over the listener page.
    static constexpr long kPresented = 1;

    void initWithPhotos(std::vector<std::shared_ptr<DruPhotoAdapter>> photos,
                        platform::WeakRef<platform::ViewController> delegate);
    // Opens the browser on the photo at `index` (kept within the photos); false when there is
    // no photo, no listener page, or the page does not take the presentation.
    bool showBrowserWithType(long type, std::size_t index, bool animated);

    const std::vector<std::shared_ptr<DruPhotoAdapter>>& photos() const { return photos_; }
    std::shared_ptr<platform::PhotoBrowser> browser() const { return browser_.lock(); }

    std::size_t numberOfPhotosInPhotoBrowser(platform::PhotoBrowser& browser) override;
    std::shared_ptr<platform::PhotoBrowserPhoto> photoBrowser_photoAtIndex(
        platform::PhotoBrowser& browser, std::size_t index) override;

  private:
    std::vector<std::shared_ptr<DruPhotoAdapter>> photos_;
    platform::WeakRef<platform::ViewController> delegate_;
    std::weak_ptr<platform::PhotoBrowser> browser_;
};
