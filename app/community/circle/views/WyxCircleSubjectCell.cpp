/*
 * Builds a subject's table row and fills it from a model. The builder, registered under the cell's
 * class name, creates the icon and the two labels and stores weak references to them; setting a
 * model later locks these and writes the picture and the texts. The same class name serves as the
 * reuse identifier, so the layout and the table's reuse share one key.
 */
#include "app/community/circle/views/WyxCircleSubjectCell.h"

#include "app/community/model/WyxCircleHomeModel.h"
#include "app/framework/controls/KibImageCacheKey.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

using platform::Rect;

// The layout: the square icon at the left, the title and the description beside it.
struct WyxCircleSubjectCellLayout {
    static platform::Nib::Objects build(platform::Object*) {
        auto cell = std::make_shared<WyxCircleSubjectCell>();
        // The icon fills the 70-point row exactly, with 10 points above and below its 50.
        auto icon = std::make_shared<platform::ImageView>(Rect(15, 10, 50, 50));
        auto title = std::make_shared<platform::Label>(Rect(75, 12, 285, 20));
        title->setFont(platform::Font::systemFontOfSize(15));
        // The label ends at 75 + 285 = 360, and flexible width keeps that 15-point gap at the
        // right when the row is wider than 375.
        title->setAutoresizingMask(platform::autoresizing::FlexibleWidth);
        auto des = std::make_shared<platform::Label>(Rect(75, 38, 285, 18));
        des->setFont(platform::Font::systemFontOfSize(12));
        des->setTextColor(platform::Color::grayColor());
        des->setAutoresizingMask(platform::autoresizing::FlexibleWidth);
        // The list's type is spelled out because the three pointers have different types, from
        // which a plain braced list could not be deduced.
        for (const auto& part :
             std::initializer_list<std::shared_ptr<platform::View>>{icon, title, des})
            cell->contentView()->addSubview(part);
        cell->iconView_ = icon;
        cell->subjectTitleLabel_ = title;
        cell->desLabel_ = des;
        return {cell};
    }
};

namespace {
// Its initialisation registers the builder, so it is needed even though no code names it.
const platform::Nib::Registration kCircleSubjectCellLayout(WyxCircleSubjectCell::kClassName,
                                                           WyxCircleSubjectCellLayout::build);
}  // namespace

WyxCircleSubjectCell::WyxCircleSubjectCell()
    : TableViewCell(platform::TableViewCellStyle::Default, kClassName) {
    setFrame(Rect(0, 0, 375, kHeight));
}

// A null model is stored but leaves the views untouched.
void WyxCircleSubjectCell::setModel(std::shared_ptr<WyxCircleHomeModel> model) {
    model_ = std::move(model);
    if (!model_) return;
    const auto address = platform::Json::text(model_->iconUrl()).value_or("");
    if (auto icon = iconView(); icon && !address.empty()) {
        // The key rule is set ahead of the request it is meant for.
        KibImageCacheKey::useLastCharacters();
        platform::ImageView_WebCache::setImageWithURL(
            *icon, address, platform::Image::imageNamed(kPlaceholderImage));
    }
    // Missing text is written as an empty string instead of being skipped, so a reused row does
    // not keep the words of the subject it showed before.
    if (auto title = subjectTitleLabel())
        title->setText(platform::Json::text(model_->title()).value_or(""));
    if (auto des = desLabel()) des->setText(platform::Json::text(model_->des()).value_or(""));
}
