#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "app/composer/DruPhotoBrowserAdapterDelegate.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/WeakRef.h"

class DruPhotoAdapter;

// The one way the app shows pictures full screen: the photos, the page the browser opens over
// (presented) or on (pushed), and the listener that answers the browser's option button. The
// browser it shows keeps the adapter alive, so the caller need not; the adapter holds the browser
// weakly, so the two do not keep each other.
class DruPhotoBrowserAdapter : public platform::PhotoBrowserDelegate,
                               public std::enable_shared_from_this<DruPhotoBrowserAdapter> {
  public:
    // Type 1: presented over the page; any other type: pushed on the page's navigation stack.
    static constexpr int kPresented = 1;
    static constexpr int kPushed = 0;
    // What the browser shows for a picture that does not load or has no address: the picture
    // placeholder of the attachment thumbnails.
    static constexpr const char* kPlaceholderImage = "rev_default_circle";

    // The page is also the listener when it takes that role.
    void initWithPhotos(std::vector<std::shared_ptr<DruPhotoAdapter>> photos,
                        platform::WeakRef<platform::ViewController> page);
    void initWithPhotos(std::vector<std::shared_ptr<DruPhotoAdapter>> photos,
                        platform::WeakRef<platform::ViewController> page,
                        platform::WeakRef<DruPhotoBrowserAdapterDelegate> delegate);
    void setDelegate(platform::WeakRef<DruPhotoBrowserAdapterDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    std::shared_ptr<DruPhotoBrowserAdapterDelegate> delegate() const { return delegate_.lock(); }

    // A new browser on the photo at `index` (0 for a negative one; the last for one past the
    // end). A pushed browser always slides in. False when there is no photo, no page, no stack to
    // push on, or the page does not take the presentation.
    bool showBrowserWithType(int type, long long index, bool animated);

    const std::vector<std::shared_ptr<DruPhotoAdapter>>& photos() const { return photos_; }
    std::shared_ptr<platform::PhotoBrowser> browser() const { return browser_.lock(); }
    int showType() const { return type_; }

    std::size_t numberOfPhotosInPhotoBrowser(platform::PhotoBrowser& browser) override;
    std::shared_ptr<platform::PhotoBrowserPhoto> photoBrowser_photoAtIndex(
        platform::PhotoBrowser& browser, std::size_t index) override;
    // A presented browser closes on a picture tap, as it opened; a pushed one stays.
    void photoBrowser_didTapPhotoAtIndex(platform::PhotoBrowser& browser,
                                         std::size_t index) override;
    void photoBrowser_actionButtonPressedForPhotoAtIndex(platform::PhotoBrowser& browser,
                                                         std::size_t index) override;

  private:
    std::vector<std::shared_ptr<DruPhotoAdapter>> photos_;
    platform::WeakRef<platform::ViewController> page_;
    platform::WeakRef<DruPhotoBrowserAdapterDelegate> delegate_;
    std::weak_ptr<platform::PhotoBrowser> browser_;
    int type_ = kPresented;
    bool animated_ = true;
};
