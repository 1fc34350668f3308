#pragma once

#include <memory>

#include "platform/ui/CollectionViewCell.h"

class WyxCircleHomeModel;

namespace platform {
class ImageView;
}

// One advertisement of the circle carousel: its picture from its address, no placeholder.
// Made from the layout of its own name.
class WyxCircleADCollectionViewCell : public platform::CollectionViewCell {
  public:
    static constexpr const char* kClassName = "WyxCircleADCollectionViewCell";

    explicit WyxCircleADCollectionViewCell(const platform::Rect& frame = {});
    // The collection view's cells of this kind, from the layout.
    static std::shared_ptr<platform::CollectionViewCell> fromLayout();

    const std::shared_ptr<WyxCircleHomeModel>& model() const { return model_; }
    void setModel(std::shared_ptr<WyxCircleHomeModel> model);
    std::shared_ptr<platform::ImageView> imageView() const { return imageView_.lock(); }

  private:
    friend struct WyxCircleADCollectionViewCellLayout;
    std::shared_ptr<WyxCircleHomeModel> model_;
    std::weak_ptr<platform::ImageView> imageView_;
};
