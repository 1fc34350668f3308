#pragma once

#include <string>

#include "platform/ui/PhotoBrowserPhoto.h"

// One photo of the photo browser, by its address, with the fixed key the image loader keeps its
// picture under (the resource id), so the same picture is found again whatever its address.
class DruPhotoAdapter : public platform::PhotoBrowserPhoto {
  public:
    const std::string& filter() const { return filter_; }
    void setFilter(std::string filter) { filter_ = std::move(filter); }

  private:
    std::string filter_;
};
