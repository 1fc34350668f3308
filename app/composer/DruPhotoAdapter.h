#pragma once

#include <string>

#include "platform/ui/PhotoBrowserPhoto.h"

// One photo of the photo browser. A photo by address loads through the shared image loader, so
// full-screen pictures share its memory and disk caches with the rest of the app; with a
// `filter` (the resource id) it is kept under that fixed key, so the same picture is found again
// whatever its signed address. Empty means the address is its own key.
class DruPhotoAdapter : public platform::PhotoBrowserPhoto {
  public:
    const std::string& filter() const { return filter_; }
    void setFilter(std::string filter) { filter_ = std::move(filter); }

  protected:
    void loadImageFromURL(const std::string& url) override;

  private:
    std::string filter_;
};
