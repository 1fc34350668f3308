#include "app/composer/DruPhotoBrowserAdapter.h"

#include "app/composer/DruPhotoAdapter.h"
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
                                            platform::WeakRef<platform::ViewController> delegate) {
    photos_ = std::move(photos);
    delegate_ = std::move(delegate);
}

bool DruPhotoBrowserAdapter::showBrowserWithType(long type, std::size_t index, bool animated) {
    auto page = delegate_.lock();
    if (!page || photos_.empty() || type != kPresented) return false;
    auto browser = platform::make<DruPhotoBrowser>(shared_from_this());
    browser->setBrowserStyle(platform::PhotoBrowserStyle::Presented);
    browser->setCurrentPhotoIndex(index);
    browser_ = browser;
    // In a bar of its own, so its done button closes it.
    auto stack = platform::make<platform::NavigationController>(browser);
    page->presentViewController(stack, animated, nullptr);
    return stack->presentingViewController() != nullptr;
}

std::size_t DruPhotoBrowserAdapter::numberOfPhotosInPhotoBrowser(platform::PhotoBrowser&) {
    return photos_.size();
}

std::shared_ptr<platform::PhotoBrowserPhoto> DruPhotoBrowserAdapter::photoBrowser_photoAtIndex(
    platform::PhotoBrowser&, std::size_t index) {
    return index < photos_.size() ? photos_[index] : nullptr;
}
