#pragma once

#include <memory>
#include <string>

#include "platform/ui/CollectionViewCell.h"

namespace platform {
class ImageView;
}

// One banner picture filling its item; "rev_default_circle" shows until a picture is set.
class WyxRevHomeADCollectionViewCell : public platform::CollectionViewCell {
  public:
    static constexpr const char* kReuseIdentifier = "WyxRevHomeADCollectionViewCell";
    static constexpr const char* kPlaceholder = "Subscribe_article_default";
    static constexpr const char* kEmptyImage = "rev_default_circle";

    explicit WyxRevHomeADCollectionViewCell(const platform::Rect& frame = {});

    // Loads the picture at the address over the placeholder.
    void setIconURL(const std::string& url);
    // A reused cell drops its load and its picture, so that an item without an address never
    // shows the picture of the item the cell showed before.
    void prepareForReuse() override;

    const std::shared_ptr<platform::ImageView>& imageView() const { return imageView_; }
    void setImageView(std::shared_ptr<platform::ImageView> view) { imageView_ = std::move(view); }

  private:
    std::shared_ptr<platform::ImageView> imageView_;
};
