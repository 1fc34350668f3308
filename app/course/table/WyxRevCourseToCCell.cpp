/*
 * Registers a layout function under the class name at static initialisation, which builds the cell
 * and its label together. The content view owns the label while the cell keeps a weak link to it.
 * Text comes from setCourseDetail and colour from changeSelect; neither touches the other's work,
 * so a row needs both calls.
 */
#include "app/course/table/WyxRevCourseToCCell.h"

#include "app/course/model/KibCourseDetail.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

// The layout: the name 20 from the left, across the row.
struct WyxRevCourseToCCellLayout {
    static platform::Nib::Objects build(platform::Object*) {
        auto cell = std::make_shared<WyxRevCourseToCCell>();
        auto label = std::make_shared<platform::Label>(platform::Rect{20, 0, 335, 44});
        label->setFont(platform::Font::systemFontOfSize(14));
        label->setAutoresizingMask(platform::autoresizing::FlexibleWidth);
        cell->contentView()->addSubview(label);
        cell->contentLabel_ = label;
        return {cell};
    }
};

namespace {
const platform::Nib::Registration kRevCourseToCCellLayout(WyxRevCourseToCCell::kClassName,
                                                          WyxRevCourseToCCellLayout::build);
}  // namespace

WyxRevCourseToCCell::WyxRevCourseToCCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kClassName) {
    setFrame({0, 0, 375, kHeight});
    // The row shows its choice through the text colour set in changeSelect, so the built-in
    // highlight is off.
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(platform::Color::colorWithWhite(0.922));
}

void WyxRevCourseToCCell::setCourseDetail(std::shared_ptr<KibCourseDetail> courseDetail) {
    courseDetail_ = std::move(courseDetail);
    // A null detail is stored but leaves the earlier text standing, whereas a detail whose name
    // gives no text blanks the label.
    if (auto label = contentLabel(); label && courseDetail_)
        label->setText(platform::Json::text(courseDetail_->name()).value_or(""));
}

void WyxRevCourseToCCell::changeSelect(bool selected) {
    if (auto label = contentLabel())
        label->setTextColor(selected ? platform::Color::colorWithRed(0.863, 0.333, 0.306)
                                     : platform::Color::colorWithWhite(0.4));
}
