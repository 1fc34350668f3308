/*
 * Offers two marks for a period with status 0 and otherwise shows the text of its status, if it
 * has one. setKey names the period and setValue then picks what is visible; a tap goes through
 * toggle to the callback given to setMarked.
 */
#include "app/enrolment/attendance/WyxAdminPersonSignCell.h"

#include "app/enrolment/attendance/WyxAdminNotSignUserCell.h"
#include "app/enrolment/attendance/WyxSignLook.h"
#include "app/session/utility/Utility.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

WyxAdminPersonSignCell::WyxAdminPersonSignCell() {
    const double width = WyxSignLook::screenWidth();
    auto make = [&](const char* title, double x) {
        auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
        button->setFrame({x, 7, 50, 30});
        button->setTitle(title, platform::control_state::Normal);
        button->setTitle(std::string("✓") + title, platform::control_state::Selected);
        button->setTitleColor(WyxSignLook::blue(), platform::control_state::Normal);
        contentView()->addSubview(button);
        return button;
    };
    substituteBtn_ = make(WyxAdminNotSignUserCell::kSubstitute, width - 130);
    holidayBtn_ = make(WyxAdminNotSignUserCell::kHoliday, width - 70);
    substituteBtn_->addTarget(
        this, [this](platform::Control&) { toggle(*substituteBtn_, *holidayBtn_, 1); },
        platform::control_events::TouchUpInside);
    holidayBtn_->addTarget(
        this, [this](platform::Control&) { toggle(*holidayBtn_, *substituteBtn_, 2); },
        platform::control_events::TouchUpInside);
    statusLabel_ = std::make_shared<platform::Label>(platform::Rect{width - 100, 10, 80, 24});
    contentView()->addSubview(statusLabel_);
}

// Clears both toggles because setValue changes only their visibility. The period number is derived
// from the text here, so dayTime is valid only after this call.
void WyxAdminPersonSignCell::setKey(const std::string& periodText) {
    substituteBtn_->setSelected(false);
    holidayBtn_->setSelected(false);
    WyxSignPeriodCell::setKey(periodText);
    dayTime_ = static_cast<unsigned>(Utility::convertStringToDayTime(periodText));
}

// Status 0 shows the toggles and no text, 1 to 3 show the text alone, and a value such as -1 shows
// neither.
void WyxAdminPersonSignCell::setValue(long long status) {
    status_ = status;
    substituteBtn_->setHidden(status != 0);
    holidayBtn_->setHidden(status != 0);
    const char* text = WyxAdminNotSignUserCell::signedText(status);
    statusLabel_->setHidden(text == nullptr);
    statusLabel_->setText(text ? text : "");
}

// At most one toggle stays on, and switching it off reports 0, which takes the mark back. Without
// a callback just the buttons change.
void WyxAdminPersonSignCell::toggle(platform::Button& tapped, platform::Button& other,
                                    unsigned status) {
    tapped.setSelected(!tapped.isSelected());
    other.setSelected(false);
    if (marked_) marked_(tapped.isSelected() ? status : 0);
}
