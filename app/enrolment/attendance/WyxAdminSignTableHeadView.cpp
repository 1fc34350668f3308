/*
 * Draws the table's header: a top panel that either offers to start a sign-in or shows its
 * progress, with four boxes for the sign-in code beneath. didCreate builds both panels once, and
 * updateSignUp then switches between them and fills in the rate, the ring and the code. Whether a
 * sign-in has started is judged solely by its code being a string. Taps on the two buttons are
 * passed to a weakly held delegate.
 */
#include "app/enrolment/attendance/WyxAdminSignTableHeadView.h"

#include <algorithm>
#include <cstdio>
#include <numbers>

#include "app/enrolment/attendance/WyxSignLook.h"
#include "app/enrolment/model/WyxAdminSignUp.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/BezierPath.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ShapeLayer.h"

namespace {

constexpr double kPanelHeight = 210;
// The gap of 10 below the panel leaves room for the arrow, which is 6 high.
constexpr double kCodeTop = kPanelHeight + 10;
constexpr double kLabelSize = 44;

std::shared_ptr<platform::Button> panelButton(const char* title, double top) {
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    button->setFrame({WyxSignLook::screenWidth() / 2 - 80, top, 160, 36});
    button->setBackgroundColor(WyxSignLook::blue());
    button->layer().setCornerRadius(5);
    button->setTitle(title, platform::control_state::Normal);
    return button;
}

}  // namespace

// The height adds up to 220 + 44 + 20 = 284; didCreate rules its bottom line at 283.5.
WyxAdminSignTableHeadView::WyxAdminSignTableHeadView()
    : platform::View(platform::Rect{0, 0, WyxSignLook::screenWidth(), kCodeTop + kLabelSize + 20}) {
}

void WyxAdminSignTableHeadView::didCreate() {
    platform::View::didCreate();
    setBackgroundColor(platform::Color::whiteColor());
    makeStartPanel();
    makeInspectPanel();
    makeCodeFrame();
    auto line = std::make_shared<platform::View>(
        platform::Rect{0, frame().size.height - 0.5, frame().size.width, 0.5});
    line->setBackgroundColor(platform::Color::lightGrayColor());
    addSubview(line);
}

// This panel starts visible and the other hidden, so the header offers a start until updateSignUp
// is given a code.
void WyxAdminSignTableHeadView::makeStartPanel() {
    startBgView_ = std::make_shared<platform::View>(
        platform::Rect{0, 0, WyxSignLook::screenWidth(), kPanelHeight});
    startLabel_ =
        std::make_shared<platform::Label>(platform::Rect{0, 60, WyxSignLook::screenWidth(), 24});
    startLabel_->setTextAlignment(platform::TextAlignment::Center);
    startBtn_ = panelButton(kStartTitle, 110);
    startBtn_->addTarget(this, &WyxAdminSignTableHeadView::startClicked,
                         platform::control_events::TouchUpInside);
    startBgView_->addSubview(startLabel_);
    startBgView_->addSubview(startBtn_);
    addSubview(startBgView_);
}

void WyxAdminSignTableHeadView::makeInspectPanel() {
    const double width = WyxSignLook::screenWidth();
    inspectBgView_ = std::make_shared<platform::View>(platform::Rect{0, 0, width, kPanelHeight});
    inspectBgView_->setBackgroundColor(WyxSignLook::blue());
    circleBgView_ = std::make_shared<platform::View>(platform::Rect{5, 5, 200, 200});
    // Spans 20 to 190, so its middle is at 105, the same as the middle of the ring, which spans 5
    // to 205.
    signUpRateLabel_ = std::make_shared<platform::Label>(platform::Rect{20, 80, 170, 24});
    signUpRateLabel_->setTextAlignment(platform::TextAlignment::Center);
    inspectNumLabel_ = std::make_shared<platform::Label>(platform::Rect{220, 60, width - 230, 40});
    inspectNumLabel_->setFont(platform::Font::boldSystemFontOfSize(30));
    inspectBtn_ = panelButton(kInspectTitle, 150);
    // Replaces the centred frame from panelButton to keep clear of the ring. On a 375 wide screen
    // the button runs from 215 to 365.
    inspectBtn_->setFrame({215, 150, width - 225, 36});
    inspectBtn_->addTarget(this, &WyxAdminSignTableHeadView::inspectClicked,
                           platform::control_events::TouchUpInside);
    inspectBgView_->addSubview(circleBgView_);
    inspectBgView_->addSubview(signUpRateLabel_);
    inspectBgView_->addSubview(inspectNumLabel_);
    inspectBgView_->addSubview(inspectBtn_);
    inspectBgView_->setHidden(true);
    addSubview(inspectBgView_);
    // Sits below the panel and is added to the header itself, so hiding the panel does not hide
    // it; updateSignUp has to switch it too.
    downArrow_ =
        std::make_shared<platform::View>(platform::Rect{width / 2 - 6, kPanelHeight, 12, 6});
    downArrow_->setHidden(true);
    addSubview(downArrow_);
}

void WyxAdminSignTableHeadView::makeCodeFrame() {
    // Centres the four boxes: on a 375 wide screen they take 176 and start at 99.5.
    const double left = (WyxSignLook::screenWidth() - 4 * kLabelSize) / 2;
    codeContainerView_ = std::make_shared<platform::View>(
        platform::Rect{left, kCodeTop, 4 * kLabelSize, kLabelSize});
    codeContainerView_->layer().setBorderWidth(0.5);
    codeContainerView_->layer().setBorderColor(platform::Color::lightGrayColor());
    codeContainerView_->layer().setCornerRadius(5);
    for (int i = 0; i < 4; ++i) {
        auto label = std::make_shared<platform::Label>(
            platform::Rect{i * kLabelSize, 0, kLabelSize, kLabelSize});
        label->setTextAlignment(platform::TextAlignment::Center);
        label->setFont(platform::Font::systemFontOfSize(24));
        codeContainerView_->addSubview(label);
        // No line before the first box, where the container's border already is; the separators
        // fall at 44, 88 and 132.
        if (i > 0) {
            auto separator = std::make_shared<platform::View>(
                platform::Rect{i * kLabelSize, 0, 0.5, kLabelSize});
            separator->setBackgroundColor(platform::Color::lightGrayColor());
            codeContainerView_->addSubview(separator);
        }
        // Kept from left to right, the order in which fillCode deals out the characters.
        labels_.push_back(label);
    }
    addSubview(codeContainerView_);
}

// With 40 expected and 10 missing the rate is 30 / 40 = 0.75. Nobody expected gives 0 and avoids a
// division by zero. More missing than expected gives a negative rate, which is not corrected here.
double WyxAdminSignTableHeadView::rateOf(long long shouldSign, long long notSigned) {
    if (shouldSign < 1) return 0;
    return static_cast<double>(shouldSign - notSigned) / static_cast<double>(shouldSign);
}

std::string WyxAdminSignTableHeadView::rateText(double rate) {
    char text[64];
    // Rounds to a whole percent, so two thirds reads as 67%. The doubled sign prints a single one,
    // and snprintf cuts the text at the buffer's size.
    std::snprintf(text, sizeof text, "签到率%.0f%%", rate * 100);
    return text;
}

// The stroke's end is a fraction of the path, so a rate outside 0 to 1 is brought to the nearer
// limit; the text still shows the rate as computed.
double WyxAdminSignTableHeadView::ringEnd(double rate) {
    return std::clamp(rate, 0.0, 1.0);
}

void WyxAdminSignTableHeadView::updateSignUp(const std::shared_ptr<WyxAdminSignUp>& signUp) {
    // Stored before anything else because fillInspectPanel reads the member, not the argument.
    adminSignUp_ = signUp;
    const bool started = signUp && signUp->code().is_string();
    startBgView_->setHidden(started);
    inspectBgView_->setHidden(!started);
    downArrow_->setHidden(!started);
    // The hidden panel and the code boxes keep their last contents; with no code there is nothing
    // to fill them from.
    if (!started) return;
    fillInspectPanel();
    fillCode(signUp->code().get<std::string>());
}

void WyxAdminSignTableHeadView::fillInspectPanel() {
    inspectNumLabel_->setText(std::to_string(adminSignUp_->notSignPeople()));
    const double rate = rateOf(adminSignUp_->shouldSignPeople(), adminSignUp_->notSignPeople());
    signUpRateLabel_->setText(rateText(rate));
    // The ring is built at the first fill and kept; later updates just move its end. Building it
    // each time would stack rings on top of each other.
    if (!circleLayer_) {
        circleLayer_ = std::make_shared<platform::ShapeLayer>();
        circleLayer_->setFrame({5, 5, 200, 200});
        circleLayer_->setPath(platform::BezierPath::bezierPathWithOvalInRect({0, 0, 200, 200}));
        circleLayer_->setStrokeColor(platform::Color::whiteColor());
        // Without a fill the rate label underneath stays readable, as this layer is added above
        // it.
        circleLayer_->setFillColor(std::nullopt);
        circleLayer_->setLineWidth(8);
        // A circle's path starts at its right; turned back a quarter it starts at the top and
        // grows clockwise.
        circleLayer_->setAffineTransform(
            platform::AffineTransform::rotation(-std::numbers::pi / 2));
        inspectBgView_->layer().addSublayer(circleLayer_);
    }
    circleLayer_->setStrokeEnd(ringEnd(rate));
}

// Fills the boxes only when the code has exactly four characters: "1234" gives one digit to each,
// while "123" blanks them all.
void WyxAdminSignTableHeadView::fillCode(const std::string& code) {
    const auto characters = platform::Utf16::codePoints(code);
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        // Cuts by the byte range of each code point, so a character of several bytes stays whole.
        // The test for four also keeps the index in range, since there are four labels.
        labels_[i]->setText(characters.size() == 4
                                ? code.substr(characters[i].byteOffset, characters[i].byteLength)
                                : std::string());
    }
}

void WyxAdminSignTableHeadView::startClicked() {
    // The delegate is held weakly, so a tap after it has gone does nothing.
    if (auto delegate = delegate_.lock()) delegate->adminSignTableleHeadViewStartBtnClicked();
}

void WyxAdminSignTableHeadView::inspectClicked() {
    if (auto delegate = delegate_.lock()) delegate->adminSignTableHeadViewInspectBtnClicked();
}
