/*
 * Keeps one image view across all uses of a cell. A load runs over the placeholder, and reuse
 * cancels it and puts the empty picture back.
 */
#include "app/framework/home/WyxRevHomeADCollectionViewCell.h"

#include "app/framework/base/TemplateStatusViews.h"
#include "app/framework/controls/KibImageCacheKey.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"

WyxRevHomeADCollectionViewCell::WyxRevHomeADCollectionViewCell(const platform::Rect& frame)
    : platform::CollectionViewCell(frame),
      imageView_(std::make_shared<platform::ImageView>(platform::Image::imageNamed(kEmptyImage))) {
    imageView_->setBackgroundColor(TemplateStatusViews::pageBackground());
    imageView_->setContentMode(platform::ContentMode::ScaleAspectFill);
    // Aspect fill lets a picture of another shape grow past the view, so the overflow is cut off
    // here.
    imageView_->setClipsToBounds(true);
    const auto& content = contentView();
    content->addSubview(imageView_);
    imageView_->mas_makeConstraints(
        [&](platform::ConstraintMaker& make) { make.edges().equalTo(content); });
}

void WyxRevHomeADCollectionViewCell::setIconURL(const std::string& url) {
    // setImageView can leave the cell with no image view, so there may be nothing to load into.
    if (!imageView_) return;
    // The loader's key rule is shared by every part of the app, so it is set again right here.
    KibImageCacheKey::useLastCharacters();
    platform::ImageView_WebCache::setImageWithURL(*imageView_, url,
                                                  platform::Image::imageNamed(kPlaceholder));
}

void WyxRevHomeADCollectionViewCell::prepareForReuse() {
    platform::CollectionViewCell::prepareForReuse();
    if (!imageView_) return;
    // The load is cancelled before the picture is reset, or a late answer could still cover the
    // empty one.
    platform::ImageView_WebCache::cancelCurrentImageLoad(*imageView_);
    imageView_->setImage(platform::Image::imageNamed(kEmptyImage));
}
