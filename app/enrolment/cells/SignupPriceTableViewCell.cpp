/*
 * Shows the price line of a class above three captioned columns. priceLine composes the text and,
 * along with it, the ranges for the bold fee and the grey board part, so that setModel can style
 * the text without searching it. The columns are built once in the constructor, and their value
 * labels are then filled by position, which ties the caption order to the assignments in setModel.
 */
#include "app/enrolment/cells/SignupPriceTableViewCell.h"

#include "app/enrolment/model/SignupDetailModel.h"
#include "app/session/extensions/UIView_Extension.h"
#include "platform/foundation/Json.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace {

constexpr const char* kFeePrefix = "培训费:￥";
constexpr const char* kSeparate = "另计";
constexpr double kSignupPriceTableViewCellSide = 15;
constexpr double kLineHeight = 40;
constexpr double kColumnTop = 45;

// Missing or empty meals mean the board is charged separately. "300" gives "￥300", while a zero
// amount or a text that yields no number gives "￥0.0".
std::string boardText(const std::optional<std::string>& meals) {
    if (!meals || meals->empty()) return kSeparate;
    const double amount = platform::Json::number(nlohmann::json(*meals)).value_or(0);
    return amount != 0 ? "￥" + *meals : "￥0.0";
}

std::shared_ptr<platform::Label> centredLabel(platform::Rect frame, platform::Font font,
                                              platform::Color color) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(platform::TextAlignment::Center);
    return label;
}

}  // namespace

SignupPriceTableViewCell::PriceLine SignupPriceTableViewCell::priceLine(
    const SignupDetailModel& model) {
    // The fee is shown as the model writes it, without rounding or reformatting.
    const std::string fee = model.trainTotalFee().value_or("0.0");
    const std::string board = boardText(model.trainMeals());
    // "包含" would contradict a separate charge, so that case reads "(食宿费:另计)" without it.
    const std::string boardLine =
        (board == kSeparate ? "" : "包含") + std::string("食宿费:") + board;
    PriceLine line;
    line.text = kFeePrefix + fee + " (" + boardLine + ")";
    // Measured in UTF-16 units as the ranges require; the byte length of these Chinese characters
    // would be larger. The prefix is 5 units, so a fee of "800" is bold at 5 for 3.
    const std::size_t feeStart = platform::Utf16::length(kFeePrefix);
    const std::size_t feeLength = platform::Utf16::length(fee);
    line.bold = {feeStart, feeLength};
    // Runs from the end of the fee to the end of the line, the space and both brackets included:
    // with "800" and "￥300" the line has 21 units, so grey starts at 8 and covers 21 - 5 - 3 = 13.
    line.grey = {feeStart + feeLength, platform::Utf16::length(line.text) - feeStart - feeLength};
    return line;
}

std::string SignupPriceTableViewCell::peopleText(const SignupDetailModel& model) {
    const auto& people = model.trainPepoleNumber();
    return people ? *people + "人" : "待定";
}

SignupPriceTableViewCell::SignupPriceTableViewCell(platform::TableViewCellStyle style,
                                                   std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    const double width = 375;
    priceLabel_ = std::make_shared<platform::Label>(platform::Rect{
        kSignupPriceTableViewCellSide, 0, width - 2 * kSignupPriceTableViewCellSide, kLineHeight});
    priceLabel_->setFont(platform::Font::systemFontOfSize(12));
    priceLabel_->setTextColor(platform::Color::darkGrayColor());
    contentView()->addSubview(priceLabel_);
    // Three equal columns of 125, starting at 0, 125 and 250.
    const double column = width / 3;
    int index = 0;
    // The order here fixes the indexes of values_: 0 the deadline, 1 the day to report, 2 the
    // planned number. A caption added or moved needs the same change in setModel.
    for (const char* caption : {"报名截止时间", "报到时间", "计划人数"}) {
        auto captionLabel =
            centredLabel({column * index, kColumnTop, column, 16},
                         platform::Font::systemFontOfSize(11), platform::Color::grayColor());
        captionLabel->setText(caption);
        contentView()->addSubview(captionLabel);
        values_.push_back(centredLabel({column * index, kColumnTop + 20, column, 18},
                                       platform::Font::boldSystemFontOfSize(12),
                                       platform::Color::darkGrayColor()));
        contentView()->addSubview(values_.back());
        // Rules stand between columns, so the first column gets none at its left edge.
        if (index > 0) {
            auto rule = std::make_shared<platform::View>(
                platform::Rect{column * index, kColumnTop, 0.5, 38});
            rule->setBackgroundColor(platform::Color::colorWithWhite(0.9));
            contentView()->addSubview(rule);
        }
        ++index;
    }
    UIView_Extension::addBorderLine(*this, 0);
}

void SignupPriceTableViewCell::setModel(const std::shared_ptr<SignupDetailModel>& model) {
    // A null model leaves the earlier texts in place.
    if (!model) return;
    const auto line = priceLine(*model);
    platform::AttributedString text(line.text);
    platform::TextAttributes bold;
    bold.font = platform::Font::boldSystemFontOfSize(16);
    // The bold and grey ranges meet but do not overlap, so neither style overrides the other.
    text.addAttributes(bold, line.bold);
    platform::TextAttributes grey;
    grey.foregroundColor = platform::Color::grayColor();
    text.addAttributes(grey, line.grey);
    priceLabel_->setAttributedText(text);
    values_[0]->setText(model->signupEndDate().value_or(""));
    values_[1]->setText(model->signupBegDate().value_or(""));
    values_[2]->setText(peopleText(*model));
}
