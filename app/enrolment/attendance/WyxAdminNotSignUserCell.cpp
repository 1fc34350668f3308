/*
 * Shows one user with two toggles that exclude each other, or with a status text in their place.
 * The constructor builds both variants and starts with the toggles; setUserInfo fills in the
 * record, and convertToSignedStyle then switches to the text. A tap changes the buttons and
 * reports the resulting status to the delegate, while the record itself is left as it was.
 */
#include "app/enrolment/attendance/WyxAdminNotSignUserCell.h"

#include "app/enrolment/attendance/WyxSignLook.h"
#include "app/enrolment/model/WyxAdminUserInfo.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace {

std::shared_ptr<platform::Button> toggleButton(const char* title, double x) {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    button->setFrame({x, 15, 50, 30});
    button->setTitle(title, platform::control_state::Normal);
    button->setTitle(std::string("✓") + title, platform::control_state::Selected);
    button->setTitleColor(WyxSignLook::blue(), platform::control_state::Normal);
    return button;
}

}  // namespace

WyxAdminNotSignUserCell::WyxAdminNotSignUserCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kIdentifier) {
    const double width = WyxSignLook::screenWidth();
    iconImageView_ = std::make_shared<platform::ImageView>(platform::Rect{15, 10, 40, 40});
    iconImageView_->layer().setCornerRadius(20);
    iconImageView_->setClipsToBounds(true);
    nameLabel_ = std::make_shared<platform::Label>(platform::Rect{65, 18, 120, 24});
    substituteBtn_ = toggleButton(kSubstitute, width - 130);
    substituteBtn_->addTarget(this, &WyxAdminNotSignUserCell::substituteTapped,
                              platform::control_events::TouchUpInside);
    holidayBtn_ = toggleButton(kHoliday, width - 70);
    holidayBtn_->addTarget(this, &WyxAdminNotSignUserCell::holidayTapped,
                           platform::control_events::TouchUpInside);
    // The label covers the same stretch of the row as the toggles, so it stays hidden until
    // convertToSignedStyle hides them.
    statusLabel_ = std::make_shared<platform::Label>(platform::Rect{width - 100, 18, 80, 24});
    statusLabel_->setText("未签到");
    statusLabel_->setHidden(true);
    for (const auto& view : std::initializer_list<std::shared_ptr<platform::View>>{
             iconImageView_, nameLabel_, substituteBtn_, holidayBtn_, statusLabel_})
        contentView()->addSubview(view);
}

// The info must not be null, as it is read at once. Both toggles are set from signStatus, so a
// reused cell loses the previous user's selection: 1 selects the first, 2 the second, and other
// values clear both.
void WyxAdminNotSignUserCell::setUserInfo(std::shared_ptr<WyxAdminUserInfo> info) {
    userInfo_ = std::move(info);
    // Head pictures are kept under their whole address, whatever key another page last chose.
    platform::WebImageManager::sharedManager().setCacheKeyFilter(nullptr);
    platform::ImageView_WebCache::setImageWithURL(
        *iconImageView_, platform::Json::text(userInfo_->userIcon()).value_or(""),
        platform::Image::imageNamed("Default_head_portrait_1"), platform::web_image::RetryFailed);
    nameLabel_->setText(platform::Json::text(userInfo_->userName()).value_or(""));
    substituteBtn_->setSelected(userInfo_->signStatus() == 1);
    holidayBtn_->setSelected(userInfo_->signStatus() == 2);
}

// Null means that there is no text for the status; callers have to test for it before using the
// result.
const char* WyxAdminNotSignUserCell::signedText(long long status) {
    switch (status) {
        case 1:
            return "已代签";
        case 2:
            return "已准假";
        case 3:
            return "已签到";
        default:
            return nullptr;
    }
}

// Call this after setUserInfo, because the text comes from the stored record. With no record, or a
// status without a text such as 0, the label keeps the text it has, which is at first the one from
// the constructor.
void WyxAdminNotSignUserCell::convertToSignedStyle() {
    statusLabel_->setHidden(false);
    substituteBtn_->setHidden(true);
    holidayBtn_->setHidden(true);
    if (const char* text = userInfo_ ? signedText(userInfo_->signStatus()) : nullptr)
        statusLabel_->setText(text);
}

// The status is read after the flip, so switching off reports 0. With 1 selected, a tap on the
// second toggle clears the first and reports 2; another tap on it reports 0.
void WyxAdminNotSignUserCell::toggle(platform::Button& tapped, platform::Button& other,
                                     unsigned status) {
    tapped.setSelected(!tapped.isSelected());
    other.setSelected(false);
    if (auto delegate = delegate_.lock())
        delegate->adminNotSignUserCell(*this, tapped.isSelected() ? status : 0);
}

void WyxAdminNotSignUserCell::substituteTapped() {
    toggle(*substituteBtn_, *holidayBtn_, 1);
}

void WyxAdminNotSignUserCell::holidayTapped() {
    toggle(*holidayBtn_, *substituteBtn_, 2);
}
