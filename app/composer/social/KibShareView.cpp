/*
 * Builds a full-screen sheet with a dimmed backdrop and a panel that slides up from the bottom,
 * holding a row of share buttons above a cancel button. The constructor lays everything out with
 * the panel below the screen; show() adds the sheet to the key window and slides the panel in. A
 * tap on the backdrop, the cancel button or a share button leads to hide(), which slides it out
 * and then removes the sheet. Both directions run through movePanel().
 */
#include "app/composer/social/KibShareView.h"

#include "app/framework/controls/WyxRevHomeCenterBtn.h"
#include "platform/ui/Application.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

namespace {

// The parts must add up: icons from 0 to 90, a gap of 10, then cancel from 100 to 140, the panel's
// full height.
constexpr double kPanelHeight = 140;
constexpr double kIconBlockHeight = 90;
constexpr double kCancelTop = 100;
constexpr double kCancelHeight = 40;
constexpr double kCornerRadius = 5;
// The panel's bottom stays this far above the screen's bottom.
constexpr double kShownLift = 150;

void roundWhite(platform::View& view) {
    view.setBackgroundColor(platform::Color::whiteColor());
    view.layer().setCornerRadius(kCornerRadius);
    view.setClipsToBounds(true);
}

}  // namespace

KibShareView::KibShareView(const std::vector<std::string>& titles,
                           const std::vector<std::string>& icons,
                           platform::WeakRef<KibShareViewDelegate> delegate)
    : View(platform::Screen::mainScreen().bounds()), delegate_(std::move(delegate)) {
    setBackgroundColor(platform::Color::clearColor());
    const platform::Size sheet = bounds().size;
    dimView_ = std::make_shared<platform::View>(bounds());
    dimView_->setBackgroundColor(platform::Color::blackColor());
    // Only the backdrop is translucent. The panel is its sibling, not its child, and so stays
    // opaque.
    dimView_->setAlpha(0.4);
    dimView_->addGestureRecognizer(
        std::make_shared<platform::TapGestureRecognizer>(this, &KibShareView::hide));
    addSubview(dimView_);

    // Starts with its top at the screen's bottom edge, out of sight, with 10 points free on either
    // side.
    shareView_ = std::make_shared<platform::View>(
        platform::Rect{10, sheet.height, sheet.width - 20, kPanelHeight});
    shareView_->setBackgroundColor(platform::Color::clearColor());
    addSubview(shareView_);
    const double panelWidth = shareView_->bounds().size.width;

    auto cancel = std::make_shared<platform::Button>(
        platform::Rect{0, kCancelTop, panelWidth, kCancelHeight});
    roundWhite(*cancel);
    cancel->setTitle(kCancelTitle, platform::control_state::Normal);
    cancel->setTitleColor(platform::Color::colorWithRed(0.286, 0.596, 0.965),
                          platform::control_state::Normal);
    cancel->addTarget(this, &KibShareView::hide, platform::control_events::TouchUpInside);
    shareView_->addSubview(cancel);

    iconBlock_ =
        std::make_shared<platform::View>(platform::Rect{0, 0, panelWidth, kIconBlockHeight});
    roundWhite(*iconBlock_);
    shareView_->addSubview(iconBlock_);
    // Without titles there is no width to divide, and the sheet offers just its cancel button.
    if (titles.empty()) return;
    // The buttons share the panel equally: on a screen 375 wide the panel is 355, so five titles
    // get 71 each. A title beyond the end of the icons gets a button without an image, and surplus
    // icons are ignored.
    const double width = panelWidth / static_cast<double>(titles.size());
    for (std::size_t i = 0; i < titles.size(); ++i)
        addButton(i, width, titles[i], i < icons.size() ? icons[i] : std::string());
}

void KibShareView::addButton(std::size_t index, double width, const std::string& title,
                             const std::string& icon) {
    auto button = std::make_shared<WyxRevHomeCenterBtn>(
        platform::Rect{width * static_cast<double>(index), 0, width, kIconBlockHeight});
    // The tag carries the title's index to sharePressed(), which hands it to the delegate.
    button->setTag(static_cast<long>(index));
    if (!icon.empty())
        button->setImage(platform::Image::imageNamed(icon), platform::control_state::Normal);
    button->setTitle(title, platform::control_state::Normal);
    button->setTitleColor(platform::Color::colorWithWhite(0.196), platform::control_state::Normal);
    button->titleLabel()->setFont(platform::Font::systemFontOfSize(13));
    button->addTarget(this, &KibShareView::sharePressed, platform::control_events::TouchUpInside);
    iconBlock_->addSubview(button);
    buttons_.push_back(button);
}

void KibShareView::show() {
    auto* window = platform::Application::sharedApplication().keyWindow();
    auto self = platform::sharedFrom(this);
    // The window needs a shared owner to hold, so a sheet not owned by a shared pointer is not
    // shown, nor is one without a key window.
    if (!window || !self) return;
    // Transparent before it joins the window, so that the animation has something to fade in from.
    setAlpha(0);
    window->addSubview(self);
    // This sets the panel's top. On a screen 800 high it goes to 650, and with its height of 140
    // the panel ends at 790, 10 points above the bottom.
    movePanel(bounds().size.height - kShownLift, 1, false);
}

void KibShareView::hide() {
    movePanel(bounds().size.height, 0, true);
}

// The animation holds the panel strongly but the sheet weakly, so the sheet may be released
// midway. Removal waits for the completion, because removing it earlier would cut off the slide
// out.
void KibShareView::movePanel(double y, double alpha, bool removeAfter) {
    auto panel = shareView_;
    platform::WeakRef<KibShareView> weak(this);
    View::animateWithDuration(
        kAnimationDuration,
        [weak, panel, y, alpha] {
            auto frame = panel->frame();
            frame.origin.y = y;
            panel->setFrame(frame);
            if (auto self = weak.lock()) self->setAlpha(alpha);
        },
        [weak, removeAfter](bool) {
            if (!removeAfter) return;
            if (auto self = weak.lock()) self->removeFromSuperview();
        });
}

void KibShareView::sharePressed(platform::Button& sender) {
    const long long index = sender.tag();
    // The sheet starts closing before the delegate hears of the choice, and closes even when the
    // delegate is gone.
    hide();
    if (auto owner = delegate_.lock()) owner->shareViewClickAtIndex(index);
}
