/*
 * Lays out a row with a title on the left and a wrapping value beside it, plus two buttons that
 * are shown for the mobile number alone. The title text decides the layout: it picks the value's
 * width, and with it the height and whether the buttons show. heightFor and setTitle share that
 * width rule, so the height a table asks for matches the label the cell later sets.
 */
#include "app/people/alumni/KibPersonDetailCell.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"

using platform::Rect;

namespace {

std::shared_ptr<platform::Button> pictureButton(Rect frame, const char* normal,
                                                const char* pressed) {
    auto button = std::make_shared<platform::Button>(frame);
    button->setImage(platform::Image::imageNamed(normal), platform::control_state::Normal);
    button->setImage(platform::Image::imageNamed(pressed), platform::control_state::Highlighted);
    return button;
}

// The value starts at x 110. With 130 points it ends at 240, just before the phone button at 245;
// with 200 it ends at 310, where the message button would end.
double widthFor(const std::string& title) {
    return title == KibPersonDetailCell::kMobileTitle ? KibPersonDetailCell::kMobileWidth
                                                      : KibPersonDetailCell::kWidth;
}

}  // namespace

// The identifier passed in is ignored: cells of this class are always made under kIdentifier.
KibPersonDetailCell::KibPersonDetailCell(platform::TableViewCellStyle style, const std::string&)
    : TableViewCell(style, kIdentifier) {
    setFrame(Rect(0, 0, 320, kMinimumHeight));
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    titleLabel_ = std::make_shared<platform::Label>(Rect(10, 0, 95, kMinimumHeight));
    titleLabel_->setFont(platform::Font::systemFontOfSize(14));
    infoLabel_ = std::make_shared<platform::Label>(Rect(110, 0, kWidth, kMinimumHeight));
    infoLabel_->setFont(platform::Font::systemFontOfSize(14));
    // Zero lifts the line limit, so a long value can fill the height that heightFor measured.
    infoLabel_->setNumberOfLines(0);
    infoLabel_->setLineBreakMode(platform::LineBreakMode::ByCharWrapping);
    phoneButton_ =
        pictureButton(Rect(245, 5, 30, 30), "class_personal_details_btn_phone_normal.png",
                      "class_personal_details_btn_phone_press.png");
    messageButton_ =
        pictureButton(Rect(280, 5, 30, 30), "class_personal_details_btn_message_normal.png",
                      "class_personal_details_btn_message_press.png");
    phoneButton_->addTarget(this, &KibPersonDetailCell::phoneTapped,
                            platform::control_events::TouchUpInside);
    messageButton_->addTarget(this, &KibPersonDetailCell::messageTapped,
                              platform::control_events::TouchUpInside);
    for (const auto& part : {std::static_pointer_cast<platform::View>(titleLabel_),
                             std::static_pointer_cast<platform::View>(infoLabel_),
                             std::static_pointer_cast<platform::View>(phoneButton_),
                             std::static_pointer_cast<platform::View>(messageButton_)}) {
        contentView()->addSubview(part);
    }
}

// Must measure with the same font, width and wrapping as infoLabel_, or the text would be cut off
// or leave a gap. A value measuring 17 points gives a row of 40, one measuring 65 gives 65.
double KibPersonDetailCell::heightFor(const std::string& title, const std::string& info) {
    const auto size = platform::TextMeasurer::sizeOfText(info, platform::Font::systemFontOfSize(14),
                                                         {widthFor(title), kMaximumHeight},
                                                         platform::LineBreakMode::ByCharWrapping);
    return std::max(kMinimumHeight, size.height);
}

void KibPersonDetailCell::setTitle(const std::string& title, const std::string& info) {
    titleLabel_->setTextColor(platform::Color::colorWithWhite(0.196));
    infoLabel_->setTextColor(platform::Color::colorWithWhite(0.467));
    const bool mobile = title == kMobileTitle;
    // Set in both directions on every call, because a reused cell may last have shown the other
    // kind of row.
    phoneButton_->setHidden(!mobile);
    messageButton_->setHidden(!mobile);
    titleLabel_->setText(title);
    infoLabel_->setText(info);
    infoLabel_->setFrame(Rect(110, 0, widthFor(title), heightFor(title, info)));
}

void KibPersonDetailCell::phoneTapped() {
    // The delegate is held weakly; once it is gone, a tap does nothing.
    if (auto delegate = delegate_.lock()) delegate->callMobilePhone();
}

void KibPersonDetailCell::messageTapped() {
    if (auto delegate = delegate_.lock()) delegate->sendMessage();
}
