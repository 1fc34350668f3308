/*
 * Builds and fills one row of the left pane. The layout struct creates the subviews in code and
 * registers itself under the class name, standing in for a nib file; awakeFromNib then applies the
 * styling, setClassification fills in title and icon, and setSelected drives the arrow. The cell
 * holds its subviews weakly, so each use locks the reference first.
 */
#include "app/community/forums/WyxClassificationLeftViewCell.h"

#include "app/community/model/WyxClassification.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"
#include "platform/ui/WebImageManager.h"

using platform::Rect;

// The row: the icon above the title, centred in the narrow pane, the arrow at the right edge.
struct WyxClassificationLeftViewCellLayout {
    // Positions assume the 120 by 80 frame set in the constructor: the icon spans 40 to 80,
    // leaving 40 on either side, and the arrow ends at 115, 5 short of the edge. The masks keep
    // the icon centred and the arrow at the right when the pane has another width.
    static platform::Nib::Objects build(platform::Object*) {
        auto cell = std::make_shared<WyxClassificationLeftViewCell>();
        auto icon = std::make_shared<platform::ImageView>(Rect(40, 8, 40, 40));
        icon->setAutoresizingMask(platform::autoresizing::FlexibleLeftMargin |
                                  platform::autoresizing::FlexibleRightMargin);
        auto title = std::make_shared<platform::Label>(Rect(5, 52, 110, 20));
        title->setFont(platform::Font::systemFontOfSize(14));
        title->setTextAlignment(platform::TextAlignment::Center);
        title->setAutoresizingMask(platform::autoresizing::FlexibleWidth);
        auto arrow = std::make_shared<platform::ImageView>(Rect(108, 34, 7, 12));
        arrow->setImage(platform::Image::imageNamed(WyxClassificationLeftViewCell::kArrowImage));
        arrow->setAutoresizingMask(platform::autoresizing::FlexibleLeftMargin);
        for (const auto& part :
             std::initializer_list<std::shared_ptr<platform::View>>{icon, title, arrow})
            cell->contentView()->addSubview(part);
        // The content view already owns the parts, so these weak references outlive the local
        // pointers.
        cell->iconView_ = icon;
        cell->titleLabel_ = title;
        cell->arrowView_ = arrow;
        return {cell};
    }
};

namespace {
// Constructed during static initialization, which makes the layout available by name without any
// explicit call.
const platform::Nib::Registration kLayout(WyxClassificationLeftViewCell::kClassName,
                                          WyxClassificationLeftViewCellLayout::build);
}  // namespace

WyxClassificationLeftViewCell::WyxClassificationLeftViewCell()
    : TableViewCell(platform::TableViewCellStyle::Default, kClassName) {
    setFrame(Rect(0, 0, 120, kHeight));
}

void WyxClassificationLeftViewCell::awakeFromNib() {
    TableViewCell::awakeFromNib();
    if (auto icon = iconView()) {
        // Half of the 40-point width gives a radius of 20, a full circle; masksToBounds is what
        // clips the image to it.
        icon->layer().setCornerRadius(icon->frame().width() / 2);
        icon->layer().setMasksToBounds(true);
    }
    // The arrow starts hidden and appears only through setSelected.
    if (auto arrow = arrowView()) arrow->setHidden(true);
}

void WyxClassificationLeftViewCell::setClassification(
    std::shared_ptr<WyxClassification> classification) {
    classification_ = std::move(classification);
    if (!classification_) return;
    if (auto title = titleLabel())
        title->setText(platform::Json::text(classification_->title()).value_or(""));
    if (auto icon = iconView()) {
        // The address itself is the key of these icons.
        platform::WebImageManager::sharedManager().setCacheKeyFilter(nullptr);
        // An icon without an address is requested with an empty string, and the placeholder is
        // supplied for the time before an image arrives.
        platform::ImageView_WebCache::setImageWithURL(
            *icon, platform::Json::text(classification_->iconUrl()).value_or(""),
            platform::Image::imageNamed(kPlaceholderImage));
    }
}

void WyxClassificationLeftViewCell::setSelected(bool selected, bool animated) {
    TableViewCell::setSelected(selected, animated);
    if (auto arrow = arrowView()) arrow->setHidden(!selected);
}
