/*
 * Draws a drawer of share buttons at the bottom of the key window over a dimmed background, and
 * reports a tapped button by its index. The constructor builds everything once, with the panel
 * just below the visible area. show adds the view to the window and slides the panel up;
 * hideWithCompletion slides it down, removes the view and then runs the completion. Call
 * setShouldShowDownload before show, which works out from it how far the panel rises.
 */
#include "app/message/views/WyxDrawerShareView.h"

#include "app/framework/controls/WyxRevHomeCenterBtn.h"
#include "platform/ui/Application.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace {

constexpr double kItemHeight = 80;
constexpr double kDimmed = 0.5;

struct ItemLook {
    const char* title;
    const char* image;
};
// The position in this table becomes the button's tag and the index handed to the pick handler. A
// reordering must therefore go together with the index constants, such as Download, that the
// handler compares with.
constexpr ItemLook kItems[] = {
    {"微信", "share_wx"},       {"微信朋友圈", "share_wx_f"},
    {"珂文", "share_corvin"},   {"珂文朋友圈", "share_corvin_f"},
    {"下载", "share_download"},
};

// Gives an empty rectangle when there is no key window, and a drawer built then has no size.
platform::Rect keyWindowBounds() {
    auto* window = platform::Application::sharedApplication().keyWindow();
    return window ? window->bounds() : platform::Rect{};
}

}  // namespace

// The frame passed in is ignored: the drawer takes the key window's bounds at the time it is
// built.
WyxDrawerShareView::WyxDrawerShareView(const platform::Rect&) : View(keyWindowBounds()) {
    const platform::Rect full = bounds();
    bgView_ = std::make_shared<platform::View>(full);
    bgView_->setBackgroundColor(platform::Color::blackColor());
    bgView_->setAlpha(kDimmed);
    addSubview(bgView_);
    // Starts at the bottom edge and so out of sight. In a window 800 high the panel sits at y 800
    // and is 450 high.
    drawerContainerView_ = std::make_shared<platform::View>(
        platform::Rect{0, full.size.height, full.size.width, full.size.height / 2 + 50});
    drawerContainerView_->setBackgroundColor(platform::Color::whiteColor());
    addSubview(drawerContainerView_);
    for (long index = 0; index < static_cast<long>(std::size(kItems)); ++index) addItem(index);
}

// Lays the buttons out four to a row. Index 3 lands in the last column at y 20; index 4 wraps to
// the first column at y 80 * 1 + 20 = 100.
void WyxDrawerShareView::addItem(long index) {
    const double width = bounds().size.width / 4;
    auto item = std::make_shared<WyxRevHomeCenterBtn>(
        platform::Rect{width * static_cast<double>(index % 4),
                       kItemHeight * static_cast<double>(index / 4) + 20, width, kItemHeight});
    item->setTag(index);
    item->setTitle(kItems[index].title, platform::control_state::Normal);
    item->setImage(platform::Image::imageNamed(kItems[index].image),
                   platform::control_state::Normal);
    item->setTitleColor(platform::Color::colorWithWhite(0.4), platform::control_state::Normal);
    item->titleLabel()->setFont(platform::Font::systemFontOfSize(10));
    item->addTarget(this, &WyxDrawerShareView::buttonClicked,
                    platform::control_events::TouchUpInside);
    drawerContainerView_->addSubview(item);
    if (index == Download) {
        item->setHidden(true);
        downloadBtn_ = platform::WeakRef<platform::Button>(item);
    }
}

void WyxDrawerShareView::setShouldShowDownload(bool show) {
    shouldShowDownload_ = show;
    if (auto button = downloadBtn()) button->setHidden(!show);
}

void WyxDrawerShareView::setIsDownloaded(bool downloaded) {
    isDownloaded_ = downloaded;
    auto button = downloadBtn();
    if (!button) return;
    // The same button serves both states and stays tappable; only its look changes, and the pick
    // handler reads the state to decide what a tap does.
    button->setTitle(downloaded ? "已下载" : "下载", platform::control_state::Normal);
    button->setImage(
        platform::Image::imageNamed(downloaded ? "share_downloaded" : "share_download"),
        platform::control_state::Normal);
}

void WyxDrawerShareView::show() {
    // Hiding sets the alpha to 0, so a reused drawer needs its dimming back.
    bgView_->setAlpha(kDimmed);
    auto* window = platform::Application::sharedApplication().keyWindow();
    // The window needs an owning pointer to this view. Without one, or without a key window,
    // nothing is shown.
    auto self = platform::sharedFrom(this);
    if (!window || !self) return;
    window->addSubview(self);
    // Two rows with the download item, one without.
    const double top = height() - (shouldShowDownload_ ? 180 : 100) - 20;
    // In a window 800 high, top is 800 - 180 - 20 = 600 with the download row and 680 without. The
    // panel is taller than the part that shows, so its white area reaches past the bottom edge.
    auto panel = drawerContainerView_;
    View::animateWithDuration(
        0.5, 0, 0.6, 0.5, {},
        [panel, top] {
            auto frame = panel->frame();
            frame.origin.y = top;
            panel->setFrame(frame);
        },
        nullptr);
}

void WyxDrawerShareView::hideWithCompletion(std::function<void(bool finished)> completion) {
    // Set outside the animation, so the dimming vanishes at once while the panel still slides
    // down.
    bgView_->setAlpha(0);
    auto panel = drawerContainerView_;
    const double bottom = height();
    platform::WeakRef<WyxDrawerShareView> weak(this);
    View::animateWithDuration(
        0.3,
        [panel, bottom] {
            auto frame = panel->frame();
            frame.origin.y = bottom;
            panel->setFrame(frame);
        },
        [weak, completion = std::move(completion)](bool finished) {
            // The view leaves the window before the completion runs, so whatever that opens, such
            // as the download popup, appears with the drawer gone. The completion runs even if the
            // drawer was destroyed meanwhile.
            if (auto self = weak.lock()) self->removeFromSuperview();
            if (completion) completion(finished);
        });
}

void WyxDrawerShareView::buttonClicked(platform::Button& sender) {
    // A pick does not close the drawer; the handler decides whether and when to hide it.
    if (picked_) picked_(sender.tag());
}

// Closes the drawer without reporting a pick.
bool WyxDrawerShareView::receiveTap() {
    hide();
    return true;
}
