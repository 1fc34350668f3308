/*
 * Builds a marking box with stars and a confirm button on a dimmed backdrop, and shows it over the
 * key window. The constructor lays out the inside of the box from top to bottom, while show places
 * the box once the window's size is known. A change of the stars updates mark_, and the confirm
 * button passes that value to the callback. The popup neither checks the mark nor closes after
 * confirming; that is up to the callback's owner.
 */
#include "app/training/online/WyxClassDetailMarkView.h"

#include "app/session/extensions/UIView_Extension.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/TextReading.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/StarRatingView.h"
#include "platform/ui/Window.h"

namespace {

constexpr double kBoxWidth = 300;
constexpr double kBandHeight = 100;
constexpr double kIconSize = 60;
constexpr double kButtonHeight = 44;

platform::Color bandColor() {
    return platform::Color::colorWithRed(0.745, 0.8, 0.882);
}

std::shared_ptr<platform::Label> centredLabel(const std::string& text, double size, double top) {
    // The height follows the font size with 6 to spare: size 15 gives 21.
    auto label = std::make_shared<platform::Label>(platform::Rect{0, top, kBoxWidth, size + 6});
    label->setText(text);
    label->setFont(platform::Font::systemFontOfSize(size));
    label->setTextColor(platform::Color::colorWithWhite(0.2));
    label->setTextAlignment(platform::TextAlignment::Center);
    return label;
}

}  // namespace

WyxClassDetailMarkView::WyxClassDetailMarkView() : platform::View(platform::Rect{}) {
    configureView();
}

WyxClassDetailMarkView::~WyxClassDetailMarkView() = default;

void WyxClassDetailMarkView::configureView() {
    setBackgroundColor(platform::Color::colorWithWhite(0, 0.6));
    auto box = std::make_shared<platform::View>(platform::Rect{});
    box->setBackgroundColor(platform::Color::whiteColor());
    box->layer().setCornerRadius(15);
    // Cuts the square corners of the band and the confirm button to the box's rounded ones.
    box->setClipsToBounds(true);
    auto band = std::make_shared<platform::View>(platform::Rect{0, 0, kBoxWidth, kBandHeight});
    band->setBackgroundColor(bandColor());
    box->addSubview(band);
    // Centred on the band's lower edge: x is (300 - 60) / 2 = 120 and y is 100 - 30 = 70, so half
    // the icon hangs below the band.
    auto icon = std::make_shared<platform::ImageView>(platform::Rect{
        (kBoxWidth - kIconSize) / 2, kBandHeight - kIconSize / 2, kIconSize, kIconSize});
    icon->setImage(platform::Image::imageNamed("score_icon_1"));
    box->addSubview(icon);
    const double starsTop = icon->frame().maxY() + 20;
    starView_ = std::make_shared<platform::StarRatingView>(
        platform::Rect{(kBoxWidth - 250) / 2, starsTop, 250, 30});
    starView_->setEmptyStarImage(platform::Image::imageNamed("kong"));
    starView_->setFilledStarImage(platform::Image::imageNamed("shi"));
    starView_->setAllowsHalfStars(true);
    starView_->addTarget(this, &WyxClassDetailMarkView::didChangeValue,
                         platform::control_events::ValueChanged);
    box->addSubview(starView_);
    auto question = centredLabel(kQuestion, 15, starView_->frame().maxY() + 25);
    auto hint = centredLabel(kHint, 13, question->frame().maxY() + 5);
    box->addSubview(question);
    box->addSubview(hint);
    auto confirm = platform::Button::buttonWithType(platform::ButtonType::System);
    confirm->setBackgroundColor(bandColor());
    confirm->setTitle(kConfirm, platform::control_state::Normal);
    confirm->setTitleColor(platform::Color::colorWithWhite(0.2), platform::control_state::Normal);
    confirm->titleLabel()->setFont(platform::Font::systemFontOfSize(13));
    const double buttonTop = hint->frame().maxY() + 30;
    confirm->setFrame({0, buttonTop, kBoxWidth, kButtonHeight});
    confirm->addTarget(this, &WyxClassDetailMarkView::certainBtnClcked,
                       platform::control_events::TouchUpInside);
    box->addSubview(confirm);
    // Added after the button, so this hairline lies on top, just above the button's upper edge.
    auto line =
        std::make_shared<platform::View>(platform::Rect{0, buttonTop - 0.5, kBoxWidth, 0.5});
    line->setBackgroundColor(platform::Color::lightGrayColor());
    box->addSubview(line);
    // The parts add up to 324: stars from 150 to 180, question 205 to 226, hint 231 to 250, button
    // 280 to 324.
    const double boxHeight = buttonTop + kButtonHeight;
    box->setFrame({0, 0, kBoxWidth, boxHeight});
    // No field keeps the box; show finds it again by this tag.
    box->setTag(1);
    addSubview(box);
    closeBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    closeBtn_->setImage(platform::Image::imageNamed("score_icon_close"),
                        platform::control_state::Normal);
    closeBtn_->setFrame({0, 0, 30, 30});
    closeBtn_->addTarget(this, &WyxClassDetailMarkView::hide,
                         platform::control_events::TouchUpInside);
    // A sibling of the box, not a child: it stands outside the box, which would clip it away.
    addSubview(closeBtn_);
}

// The popup must already be owned by a shared pointer, because it hands itself to the window.
// Without a key window nothing happens.
void WyxClassDetailMarkView::show() {
    auto* window = platform::Application::sharedApplication().keyWindow();
    if (!window) return;
    const auto bounds = window->bounds();
    // Hidden before it is added; crossDissolveViews at the end is left to reveal it.
    setHidden(true);
    setFrame(bounds);
    setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                        platform::autoresizing::FlexibleHeight);
    // The box in the middle, the close button above its left corner.
    if (auto box = viewWithTag(1)) {
        const auto size = box->frame();
        // In a 375 by 667 window the box, 324 high, lands at 37.5, 171.5. The close button then
        // sits at 111.5, leaving a gap of 30 above the box.
        box->setFrame({(bounds.width() - kBoxWidth) / 2, (bounds.height() - size.height()) / 2,
                       kBoxWidth, size.height()});
        closeBtn_->setFrame({box->frame().minX(), box->frame().minY() - 30 - 30, 30, 30});
    }
    window->addSubview(platform::sharedFrom<platform::View>(this));
    UIView_Extension::crossDissolveViews({platform::sharedFrom<platform::View>(this)});
}

void WyxClassDetailMarkView::hide() {
    // This may release the last owner of the popup, so holders of a weak reference must expect
    // null afterwards.
    removeFromSuperview();
}

void WyxClassDetailMarkView::certainBtnClcked() {
    // Passes the mark as it stands, 0 included when no star was touched.
    if (markResult_) markResult_(mark_);
}

void WyxClassDetailMarkView::didChangeValue() {
    // The one place mark_ changes after construction.
    mark_ = starView_->value();
    KIB_LOG_INFO("评分为" + platform::TextReading::numberText(mark_));
}
