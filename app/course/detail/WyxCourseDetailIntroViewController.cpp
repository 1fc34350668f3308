/*
 * Shows a text in one wrapping label that fills the page with a margin of 15 on each side and
 * follows its size.
 */
#include "app/course/detail/WyxCourseDetailIntroViewController.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

void WyxCourseDetailIntroViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::whiteColor());
    const auto bounds = view()->bounds();
    textLabel_ = std::make_shared<platform::Label>(
        platform::Rect{15, 15, bounds.width() - 30, bounds.height() - 30});
    textLabel_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                    platform::autoresizing::FlexibleHeight);
    // Zero lifts the limit on lines, so a long description wraps instead of ending after one line.
    textLabel_->setNumberOfLines(0);
    textLabel_->setFont(platform::Font::systemFontOfSize(14));
    textLabel_->setTextColor(platform::Color::colorWithWhite(0.4));
    view()->addSubview(textLabel_);
}

// Writes straight to the label, so viewDidLoad must have run first.
void WyxCourseDetailIntroViewController::setText(std::string text) {
    text_ = std::move(text);
    textLabel_->setText(text_);
}
