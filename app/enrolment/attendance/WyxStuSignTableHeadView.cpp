/*
 * Builds the four code fields and the confirm button, and steers typing between them. The order of
 * the field list is the order on screen, and both the joined code and the moves of focus depend on
 * it. A confirm tap drops the keyboard and passes the joined code to the delegate, which decides
 * whether it is long enough and when the button may be used again.
 */
#include "app/enrolment/attendance/WyxStuSignTableHeadView.h"

#include "app/enrolment/attendance/WyxSignLook.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"

namespace {

constexpr double kFieldSize = 50;
constexpr double kStuSignTableHeadViewFrameWidth = kFieldSize * 4;

}  // namespace

// Sets just the frame; the fields and the button do not exist until didCreate has run. The height
// of 150 holds the code box at 20 to 70 and the button at 90 to 130.
WyxStuSignTableHeadView::WyxStuSignTableHeadView()
    : platform::View(platform::Rect{0, 0, WyxSignLook::screenWidth(), 150}) {}

void WyxStuSignTableHeadView::didCreate() {
    platform::View::didCreate();
    setBackgroundColor(platform::Color::whiteColor());
    // Centres the box: on a 375-wide screen (375 - 200) / 2 = 87.5. The button reuses this left
    // edge and width.
    const double left = (WyxSignLook::screenWidth() - kStuSignTableHeadViewFrameWidth) / 2;
    codeContainerView_ = std::make_shared<platform::View>(
        platform::Rect{left, 20, kStuSignTableHeadViewFrameWidth, kFieldSize});
    WyxSignLook::hairlineBorder(*codeContainerView_, 10);
    for (int i = 0; i < 4; ++i) {
        auto field = std::make_shared<platform::TextField>(
            platform::Rect{i * kFieldSize, 0, kFieldSize, kFieldSize});
        field->setTextAlignment(platform::TextAlignment::Center);
        field->setFont(platform::Font::systemFontOfSize(24));
        field->setKeyboardType(platform::KeyboardType::NumberPad);
        field->setDelegate(this);
        field->setAccessibilityIdentifier("tf" + std::to_string(i + 1));
        codeContainerView_->addSubview(field);
        // The first field has no separator, as the container's border closes that side; the lines
        // stand at 50, 100 and 150.
        if (i > 0) {
            auto separator = std::make_shared<platform::View>(
                platform::Rect{i * kFieldSize, 0, 0.5, kFieldSize});
            separator->setBackgroundColor(platform::Color::lightGrayColor());
            codeContainerView_->addSubview(separator);
        }
        tfs_.push_back(field);
    }
    addSubview(codeContainerView_);
    certainBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    certainBtn_->setFrame({left, 90, kStuSignTableHeadViewFrameWidth, 40});
    certainBtn_->setBackgroundColor(WyxSignLook::blue());
    certainBtn_->layer().setCornerRadius(5);
    certainBtn_->setClipsToBounds(true);
    certainBtn_->setTitle(kConfirmTitle, platform::control_state::Normal);
    certainBtn_->addTarget(this, &WyxStuSignTableHeadView::certainBtnClicked,
                           platform::control_events::TouchUpInside);
    addSubview(certainBtn_);
    tfs_.front()->becomeFirstResponder();
}

void WyxStuSignTableHeadView::shouldEnableSignBtn(bool enable) {
    certainBtn_->setEnabled(enable);
}

std::string WyxStuSignTableHeadView::code() const {
    std::string joined;
    // Empty fields add nothing and leave no gap: "1", "", "3", "4" gives "134", which the page
    // refuses as too short.
    for (const auto& field : tfs_) joined += field->text();
    return joined;
}

void WyxStuSignTableHeadView::certainBtnClicked() {
    for (const auto& field : tfs_) field->resignFirstResponder();
    // With the delegate gone the tap just closes the keyboard.
    if (auto delegate = delegate_.lock()) delegate->stuSignTableHeadViewCertainBtnClicked(code());
}

bool WyxStuSignTableHeadView::textField(platform::TextField& field, platform::Utf16Range,
                                        const std::string& replacement) {
    // Found by address, as the fields hold equal kinds of content and have no index of their own.
    std::size_t index = 0;
    while (index < tfs_.size() && tfs_[index].get() != &field) ++index;
    if (index == tfs_.size()) return false;
    // The field's own change is refused: the header applies it and moves the focus itself.
    field.setText(replacement);
    // Typing 7 in the first field moves to the second; in the last field the focus stays.
    if (!replacement.empty() && index + 1 < tfs_.size()) tfs_[index + 1]->becomeFirstResponder();
    // Clearing the third field goes back to the second; in the first the focus stays.
    if (replacement.empty() && index > 0) tfs_[index - 1]->becomeFirstResponder();
    return false;
}
