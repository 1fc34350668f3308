/*
 * Builds the carousel's picture item and loads its image. A builder is registered under the cell's
 * class name as the program initialises; the factory asks the nib loader for that name and takes
 * the first object, and the model set afterwards supplies the picture's address.
 */
#include "app/community/circle/views/WyxCircleADCollectionViewCell.h"

#include "app/community/model/WyxCircleHomeModel.h"
#include "app/framework/controls/KibImageCacheKey.h"
#include "platform/foundation/Json.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Nib.h"

// The layout: the picture filling the item.
struct WyxCircleADCollectionViewCellLayout {
    static platform::Nib::Objects build(platform::Object*) {
        auto cell = std::make_shared<WyxCircleADCollectionViewCell>(platform::Rect(0, 0, 375, 180));
        auto image = std::make_shared<platform::ImageView>(cell->contentView()->bounds());
        image->setContentMode(platform::ContentMode::ScaleAspectFill);
        // Aspect fill enlarges a picture of another shape beyond the item, so without clipping it
        // would spill over its neighbours.
        image->setClipsToBounds(true);
        image->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                   platform::autoresizing::FlexibleHeight);
        cell->contentView()->addSubview(image);
        // The content view owns the picture; this field is weak and would expire after build() if
        // the picture were not a subview.
        cell->imageView_ = image;
        return {cell};
    }
};

namespace {
// Registration is a side effect of initialising this object. Nothing else refers to it, yet
// fromLayout() depends on it.
const platform::Nib::Registration kLayout(WyxCircleADCollectionViewCell::kClassName,
                                          WyxCircleADCollectionViewCellLayout::build);
}  // namespace

WyxCircleADCollectionViewCell::WyxCircleADCollectionViewCell(const platform::Rect& frame)
    : CollectionViewCell(frame) {}

std::shared_ptr<platform::CollectionViewCell> WyxCircleADCollectionViewCell::fromLayout() {
    const auto objects = platform::Nib::loadNibNamed(kClassName, nullptr);
    return objects.empty()
               ? nullptr
               : std::dynamic_pointer_cast<platform::CollectionViewCell>(objects.front());
}

void WyxCircleADCollectionViewCell::setModel(std::shared_ptr<WyxCircleHomeModel> model) {
    model_ = std::move(model);
    auto image = imageView();
    if (!model_ || !image) return;
    // Called before the load, so that the key rule is in place when the picture is requested.
    KibImageCacheKey::useLastCharacters();
    platform::ImageView_WebCache::setImageWithURL(
        *image, platform::Json::text(model_->iconUrl()).value_or(""), nullptr);
}
