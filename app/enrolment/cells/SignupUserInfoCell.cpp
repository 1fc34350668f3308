/*
 * Shows the user's details as a card of white text on a picture, with a button for editing them.
 * setModel turns the user's fields into label texts through textOr, which puts a prompt where a
 * detail is missing, so an incomplete profile tells the user what to fill in. A tap on the button
 * is passed to the edit callback, if one is set.
 */
#include "app/enrolment/cells/SignupUserInfoCell.h"

#include "app/gateway/model/KibUser.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace {

constexpr double kSignupUserInfoCellSide = 15;
constexpr double kWidth = 375;

std::shared_ptr<platform::Label> cardLabel(platform::Rect frame, platform::Font font,
                                           platform::TextAlignment alignment) {
    auto label = std::make_shared<platform::Label>(frame);
    label->setFont(font);
    label->setTextColor(platform::Color::whiteColor());
    label->setTextAlignment(alignment);
    return label;
}

}  // namespace

// The prompt stands in for a JSON null and for a value that cannot be turned into text. An empty
// text returned by the conversion is kept, since value_or replaces only a missing one.
std::string SignupUserInfoCell::textOr(const nlohmann::json& field, const char* prompt) {
    if (field.is_null()) return prompt;
    return platform::Json::text(field).value_or(prompt);
}

std::string SignupUserInfoCell::genderLine(const KibUser& user) {
    const auto& gender = user.gender();
    // Any gender other than 0 or 1, a missing one included, shows the neutral caption "性别". With
    // gender 1 and no family name the line reads "男 | 民族".
    const char* text = gender == 0 ? "女" : gender == 1 ? "男" : "性别";
    return std::string(text) + " | " + textOr(user.familyName(), "民族");
}

SignupUserInfoCell::SignupUserInfoCell(platform::TableViewCellStyle style,
                                       std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    auto background = std::make_shared<platform::ImageView>(platform::Rect{0, 0, kWidth, kHeight});
    background->setImage(platform::Image::imageNamed("evaluation-header-bg"));
    // Added before everything else so that it lies behind the labels.
    contentView()->addSubview(background);
    // 375 - 2 * 15 = 345, the full width between the margins. Name and phone share one frame, as
    // do job and gender, and are told apart by left and right alignment.
    const double half = kWidth - 2 * kSignupUserInfoCellSide;
    const auto left = platform::TextAlignment::Left;
    const auto right = platform::TextAlignment::Right;
    nameLabel_ = cardLabel({kSignupUserInfoCellSide, 20, half, 22},
                           platform::Font::boldSystemFontOfSize(18), left);
    phoneLabel_ = cardLabel({kSignupUserInfoCellSide, 20, half, 22},
                            platform::Font::systemFontOfSize(15), right);
    jobLabel_ = cardLabel({kSignupUserInfoCellSide, 50, half, 16},
                          platform::Font::systemFontOfSize(12), left);
    genderLabel_ = cardLabel({kSignupUserInfoCellSide, 50, half, 16},
                             platform::Font::systemFontOfSize(12), right);
    auto rule =
        std::make_shared<platform::View>(platform::Rect{kSignupUserInfoCellSide, 74, half, 0.5});
    rule->setBackgroundColor(platform::Color::colorWithRed(0, 0.62, 0.91));
    companyLabel_ = cardLabel({kSignupUserInfoCellSide, 82, half, 16},
                              platform::Font::systemFontOfSize(12), left);
    sectionLabel_ = cardLabel({kSignupUserInfoCellSide, 104, half, 16},
                              platform::Font::systemFontOfSize(12), left);
    auto edit = platform::Button::buttonWithType(platform::ButtonType::System);
    // 104 + 8 is the middle of the section line, and 12.5 is half the button's height, so the
    // button is centred on that line at y 99.5. Its right edge keeps the margin of 15.
    edit->setFrame({kWidth - kSignupUserInfoCellSide - 70, 104 + 8 - 12.5, 70, 25});
    // Half the height of 25, which makes the ends round; the two must change together.
    edit->layer().setCornerRadius(12.5);
    edit->titleLabel()->setFont(platform::Font::systemFontOfSize(12));
    edit->setTitle(kEditTitle, platform::control_state::Normal);
    edit->setTitleColor(platform::Color::whiteColor(), platform::control_state::Normal);
    edit->setBackgroundColor(platform::Color::colorWithRed(0.16, 0.42, 0.71));
    edit->addTarget(this, &SignupUserInfoCell::editClicked,
                    platform::control_events::TouchUpInside);
    // The button comes last and so lies above the section label, whose frame runs across the whole
    // width beneath it.
    for (const std::shared_ptr<platform::View>& view :
         {std::static_pointer_cast<platform::View>(nameLabel_),
          std::static_pointer_cast<platform::View>(phoneLabel_),
          std::static_pointer_cast<platform::View>(jobLabel_),
          std::static_pointer_cast<platform::View>(genderLabel_), rule,
          std::static_pointer_cast<platform::View>(companyLabel_),
          std::static_pointer_cast<platform::View>(sectionLabel_),
          std::static_pointer_cast<platform::View>(edit)}) {
        contentView()->addSubview(view);
    }
}

void SignupUserInfoCell::setModel(const std::shared_ptr<KibUser>& model) {
    // Stored even when null; in that case the labels keep their earlier texts.
    model_ = model;
    if (!model) return;
    // The name has an empty prompt, so a missing one leaves the place blank, unlike the phone,
    // job, company and section.
    nameLabel_->setText(textOr(model->name(), ""));
    phoneLabel_->setText(textOr(model->mobile(), "请完善手机号码"));
    jobLabel_->setText(textOr(model->postName(), "请完善岗位信息"));
    genderLabel_->setText(genderLine(*model));
    companyLabel_->setText(textOr(model->companyName(), "请完善公司信息"));
    sectionLabel_->setText(textOr(model->organizationName(), "请完善部门信息"));
}

void SignupUserInfoCell::editClicked() {
    // The callback is optional, and calling an empty one would fail, so without it a tap does
    // nothing.
    if (editBlock_) editBlock_();
}
