/*
 * Lays the pictures side by side in a paging scroll view, one page each, with the enter button on
 * top of the last. Showing fades the guide in over a host view. Entering either runs the owner's
 * callback or fades the guide out and then removes it.
 */
#include "app/framework/controls/WyxGuideView.h"

#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

using platform::Rect;
using platform::View;

WyxGuideView::WyxGuideView(const Rect& frame, const std::vector<std::string>& images)
    : View(frame), num_(images.size()) {
    const double w = frame.width(), h = frame.height();
    scrollView_ = std::make_shared<platform::ScrollView>(bounds());
    scrollView_->setBackgroundColor(platform::Color::whiteColor());
    scrollView_->setPagingEnabled(true);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    const double contentWidth = w * static_cast<double>(num_);
    // A content height of 0 leaves nothing to scroll vertically.
    scrollView_->setContentSize({contentWidth, 0});
    addSubview(scrollView_);
    for (std::size_t i = 0; i < images.size(); ++i) addPicture(images[i], i, i + 1 == num_);

    enterBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    enterBtn_->setImage(platform::Image::imageNamed("guide_btn"), platform::control_state::Normal);
    enterBtn_->addTarget(this, &WyxGuideView::enterBtnClicked,
                         platform::control_events::TouchUpInside);
    // Centred on the last page, 60 points above the bottom.
    const double right = contentWidth - (w * 0.5 - kEnterSize.width / 2);
    // With three pages 320 wide, right is 960 - (160 - 55) = 855 and the button starts at 745, so
    // its centre is 800, the middle of the page from 640 to 960.
    enterBtn_->setFrame({right - kEnterSize.width, h - 60 - kEnterSize.height, kEnterSize.width,
                         kEnterSize.height});
    // Added after the pictures, so it lies above the last one and is not covered by it.
    scrollView_->addSubview(enterBtn_);
}

void WyxGuideView::addPicture(const std::string& name, std::size_t index, bool last) {
    auto picture = std::make_shared<platform::ImageView>(bounds());
    picture->setImage(platform::Image::imageNamed(name));
    Rect frame = picture->frame();
    // Page 2 of a 320-point guide starts at 640, as the index counts from zero.
    frame.origin.x = bounds().width() * static_cast<double>(index);
    picture->setFrame(frame);
    if (last) {
        // Image views ignore touches by default, so the recognizer would not fire without this.
        picture->setUserInteractionEnabled(true);
        picture->addGestureRecognizer(
            std::make_shared<platform::TapGestureRecognizer>(this, &WyxGuideView::enterBtnClicked));
    }
    scrollView_->addSubview(picture);
}

void WyxGuideView::showInView(const std::shared_ptr<View>& view) {
    auto self = platform::sharedFrom<View>(this);
    View* host = view ? view.get() : platform::Application::sharedApplication().keyWindow();
    // Nothing is shown without a host, or when no shared pointer to the guide can be had.
    if (!self || !host) return;
    setAlpha(0);
    host->addSubview(self);
    View::animateWithDuration(kShowDuration, [this] { setAlpha(1); });
}

void WyxGuideView::enterBtnClicked() {
    if (enter_) {
        // The copy keeps the callback intact while it runs, even if it replaces enter_ or releases
        // the guide.
        const auto enter = enter_;
        enter();
        return;
    }
    // Weak, so the pending completion does not itself keep the guide alive; if the guide is gone,
    // there is nothing to remove.
    std::weak_ptr<View> weak = platform::sharedFrom<View>(this);
    View::animateWithDuration(
        kCloseDuration, [this] { setAlpha(0); },
        [weak](bool) {
            if (auto self = weak.lock()) self->removeFromSuperview();
        });
}
