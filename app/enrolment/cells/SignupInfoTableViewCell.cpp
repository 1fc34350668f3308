/*
 * Shows a class as a status icon beside its name, dates and address. The constructor places the
 * views at fixed positions for a 375-wide cell, and setModel fills them from the model through two
 * static helpers, one choosing the icon and one composing the date line. The styling of the day
 * count depends on the exact ending of that line.
 */
#include "app/enrolment/cells/SignupInfoTableViewCell.h"

#include "app/enrolment/model/SignupDetailModel.h"
#include "app/session/extensions/UIView_Extension.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double kSignupInfoTableViewCellSide = 15;
constexpr double kIcon = 65;
// 15 + 65 + 10 = 90, the left edge shared by the name, the dates and the pin.
constexpr double kTextLeft = kSignupInfoTableViewCellSide + kIcon + 10;

std::shared_ptr<platform::Label> label(platform::Rect frame, platform::Font font,
                                       platform::Color color) {
    auto made = std::make_shared<platform::Label>(frame);
    made->setFont(font);
    made->setTextColor(color);
    return made;
}

}  // namespace

std::string SignupInfoTableViewCell::statusImageName(const SignupDetailModel& model) {
    // The status is text in the model, so it is wrapped as JSON for the integer conversion. One
    // that yields no number becomes -1 and ends in the default case without an icon.
    const auto status = platform::Json::integer(nlohmann::json(model.trainStatus().value_or("")));
    switch (status.value_or(-1)) {
        case 0:
            return "enroll_icon_course";
        case 1:
            // Status 1 is split by the check flag: "0" gives the coursing icon, any other value
            // the check icon.
            return model.userChecked() == "0" ? "enroll_icon_coursing" : "list_icon_check";
        case 2:
            return "enroll_icon_coursed";
        default:
            return "";
    }
}

std::string SignupInfoTableViewCell::dateLine(const SignupDetailModel& model) {
    // Missing parts become empty while the fixed characters stay. setModel relies on the line
    // ending in the day count and one more character.
    return model.beginDate().value_or("") + "至" + model.endDate().value_or("") + " 共" +
           model.spendTime().value_or("") + "天";
}

SignupInfoTableViewCell::SignupInfoTableViewCell(platform::TableViewCellStyle style,
                                                 std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    status_ = std::make_shared<platform::ImageView>(
        platform::Rect{kSignupInfoTableViewCellSide, 15, kIcon, kIcon});
    contentView()->addSubview(status_);
    // 375 - 90 - 15 = 270, which keeps the right margin equal to the left one.
    const double width = 375 - kTextLeft - kSignupInfoTableViewCellSide;
    name_ = label({kTextLeft, 12, width, 32}, platform::Font::boldSystemFontOfSize(15),
                  platform::Color::blackColor());
    name_->setNumberOfLines(2);
    dates_ = label({kTextLeft, 46, width, 18}, platform::Font::systemFontOfSize(12),
                   platform::Color::grayColor());
    auto pin = std::make_shared<platform::ImageView>(platform::Rect{kTextLeft, 68, 13, 19});
    pin->setImage(platform::Image::imageNamed("enroll_icon_address"));
    // The pin is 13 wide, so 18 leaves a gap of 5; taking 18 off the width keeps the right edge in
    // line with the other labels.
    address_ = label({kTextLeft + 18, 68, width - 18, 19}, platform::Font::systemFontOfSize(12),
                     platform::Color::grayColor());
    // The casts give the list a single element type, which the loop needs to deduce it.
    for (const auto& view : {std::static_pointer_cast<platform::View>(name_),
                             std::static_pointer_cast<platform::View>(dates_),
                             std::static_pointer_cast<platform::View>(pin),
                             std::static_pointer_cast<platform::View>(address_)}) {
        contentView()->addSubview(view);
    }
    UIView_Extension::addBorderLine(*this, 2);
    UIView_Extension::addBorderLine(*this, 1, platform::Color::colorWithWhite(0.9),
                                    {0, kSignupInfoTableViewCellSide, 0, 0});
}

void SignupInfoTableViewCell::setModel(const std::shared_ptr<SignupDetailModel>& model) {
    // Without a model the cell keeps what it showed before.
    if (!model) return;
    const auto image = statusImageName(*model);
    // An empty name clears the picture, so a reused cell does not keep the icon of an earlier
    // class.
    status_->setImage(image.empty() ? nullptr : platform::Image::imageNamed(image));
    name_->setText(model->trainName().value_or(""));
    // The day count stands out in the date line.
    const std::string line = dateLine(*model);
    const std::string days = model->spendTime().value_or("");
    platform::AttributedString text(line);
    platform::TextAttributes bold;
    bold.font = platform::Font::boldSystemFontOfSize(14);
    bold.foregroundColor = platform::Color::darkGrayColor();
    const std::size_t length = platform::Utf16::length(line);
    const std::size_t dayLength = platform::Utf16::length(days);
    // Counted from the end, because the same digits may also occur in the dates. With two dates of
    // 10 characters and "12" days the line has 26 units, so the range starts at 26 - 1 - 2 = 23
    // and covers 2. The 1 is the closing 天; without a day count the range is empty.
    text.addAttributes(bold, {length - 1 - dayLength, dayLength});
    dates_->setAttributedText(text);
    address_->setText(model->trainAddress().value_or(""));
}
