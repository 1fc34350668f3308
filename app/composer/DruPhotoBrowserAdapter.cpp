/*
 * Feeds a full-screen photo browser from a stored list and decides how it appears and closes.
 * initWithPhotos must come first, since showBrowserWithType shows nothing without photos and a
 * live page. The browser then calls back for the count, the photos, taps and the option button,
 * and the answers come from the state stored by those two calls. The page and the listener are
 * held weakly, so they are locked at each use.
 */
#include "app/composer/DruPhotoBrowserAdapter.h"

#include "app/composer/DruPhotoAdapter.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"

namespace {

// The browser the adapter shows: it holds the adapter, its data source, for as long as it lives.
class DruPhotoBrowser : public platform::PhotoBrowser {
  public:
    explicit DruPhotoBrowser(const std::shared_ptr<DruPhotoBrowserAdapter>& adapter)
        : PhotoBrowser(platform::WeakRef<platform::PhotoBrowserDelegate>(adapter)),
          adapter_(adapter) {}

  private:
    std::shared_ptr<DruPhotoBrowserAdapter> adapter_;
};

}  // namespace

void DruPhotoBrowserAdapter::initWithPhotos(std::vector<std::shared_ptr<DruPhotoAdapter>> photos,
                                            platform::WeakRef<platform::ViewController> page) {
    // Cast before page is moved away below; a page that is gone or is no listener gives null, and
    // option presses are then ignored.
    auto listener = std::dynamic_pointer_cast<DruPhotoBrowserAdapterDelegate>(page.lock());
    initWithPhotos(std::move(photos), std::move(page),
                   platform::WeakRef<DruPhotoBrowserAdapterDelegate>(listener.get()));
}

void DruPhotoBrowserAdapter::initWithPhotos(
    std::vector<std::shared_ptr<DruPhotoAdapter>> photos,
    platform::WeakRef<platform::ViewController> page,
    platform::WeakRef<DruPhotoBrowserAdapterDelegate> delegate) {
    photos_ = std::move(photos);
    page_ = std::move(page);
    delegate_ = std::move(delegate);
}

bool DruPhotoBrowserAdapter::showBrowserWithType(int type, long long index, bool animated) {
    type_ = type;
    animated_ = animated;
    // Cleared before the checks, so browser() does not hand back an earlier browser after a call
    // that shows nothing.
    browser_.reset();
    auto page = page_.lock();
    if (!page || photos_.empty()) return false;
    // shared_from_this needs an adapter owned by a shared_ptr; one made on the stack would throw
    // here.
    auto browser = platform::make<DruPhotoBrowser>(shared_from_this());
    browser->setPlaceholderImage(platform::Image::imageNamed(kPlaceholderImage));
    // A bare cast would turn -1 into the largest size_t, so negatives become 0 first.
    const std::size_t start = index < 0 ? 0 : static_cast<std::size_t>(index);
    if (type == kPresented) {
        browser->setBrowserStyle(platform::PhotoBrowserStyle::Presented);
        browser->setCurrentPhotoIndex(start);
        browser_ = browser;
        // In a bar of its own, so its done button closes it.
        auto stack = platform::make<platform::NavigationController>(browser);
        page->presentViewController(stack, animated, nullptr);
        // Success is read from the stack itself: it has a presenting controller only once the page
        // has taken it.
        return stack->presentingViewController() != nullptr;
    }
    auto* stack = page->navigationController();
    if (!stack) return false;
    browser->setBrowserStyle(platform::PhotoBrowserStyle::Pushed);
    browser->setCurrentPhotoIndex(start);
    browser_ = browser;
    stack->pushViewController(browser, true);
    return true;
}

std::size_t DruPhotoBrowserAdapter::numberOfPhotosInPhotoBrowser(platform::PhotoBrowser&) {
    return photos_.size();
}

std::shared_ptr<platform::PhotoBrowserPhoto> DruPhotoBrowserAdapter::photoBrowser_photoAtIndex(
    platform::PhotoBrowser&, std::size_t index) {
    return index < photos_.size() ? photos_[index] : nullptr;
}

void DruPhotoBrowserAdapter::photoBrowser_didTapPhotoAtIndex(platform::PhotoBrowser& browser,
                                                             std::size_t) {
    if (type_ != kPresented) return;
    browser.dismissViewControllerAnimated(animated_, nullptr);
}

void DruPhotoBrowserAdapter::photoBrowser_actionButtonPressedForPhotoAtIndex(
    platform::PhotoBrowser&, std::size_t index) {
    if (auto listener = delegate_.lock())
        listener->photoBrowserShowDetailAtIndex(static_cast<long long>(index));
}
