/*
 * Builds and fills a row for a third-level forum in the right pane. The layout struct registers
 * itself under the class name and creates the single label, which setClassification later fills
 * from the model.
 */
#include "app/community/forums/WyxClassificationRightViewCell.h"

#include "app/community/model/WyxClassification.h"
#include "app/session/extensions/UIView_Extension.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

using platform::Rect;

// A friend-style builder: it sets titleLabel_ directly, and the content view owns the label that
// reference points to.
struct WyxClassificationRightViewCellLayout {
    static platform::Nib::Objects build(platform::Object*) {
        auto cell = std::make_shared<WyxClassificationRightViewCell>();
        // Starting at 30, the title sits 15 further in than a section header's, and it ends 15
        // short of the 255-point width.
        auto title = std::make_shared<platform::Label>(Rect(30, 0, 210, 45));
        title->setFont(platform::Font::systemFontOfSize(14));
        title->setTextColor(platform::Color::darkGrayColor());
        title->setAutoresizingMask(platform::autoresizing::FlexibleWidth);
        cell->contentView()->addSubview(title);
        UIView_Extension::addBorderLine(*cell->contentView(), 2,
                                        platform::Color::colorWithWhite(0.9, 1));
        cell->titleLabel_ = title;
        return {cell};
    }
};

namespace {
const platform::Nib::Registration kClassificationRightViewCellLayout(
    WyxClassificationRightViewCell::kClassName, WyxClassificationRightViewCellLayout::build);
}  // namespace

WyxClassificationRightViewCell::WyxClassificationRightViewCell()
    : TableViewCell(platform::TableViewCellStyle::Default, kClassName) {
    setFrame(Rect(0, 0, 255, kHeight));
}

void WyxClassificationRightViewCell::setClassification(
    std::shared_ptr<WyxClassification> classification) {
    classification_ = std::move(classification);
    // Text is written only when both label and model exist; a title that yields no text shows as
    // empty.
    if (auto title = titleLabel(); title && classification_)
        title->setText(platform::Json::text(classification_->title()).value_or(""));
}
