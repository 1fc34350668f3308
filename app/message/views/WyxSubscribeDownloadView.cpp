/*
 * Builds a popup that offers a file for download, and animates it in and out. The constructor lays
 * out the whole tree once from the key window's bounds, with the card scaled to nothing. show adds
 * the view to the key window and grows the card; hideWithCompletion fades and shrinks it, then
 * takes the view off the window. The button only runs the download callback, while a tap on the
 * background closes the popup.
 */
#include "app/message/views/WyxSubscribeDownloadView.h"

#include "platform/ui/AffineTransform.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"

namespace {

constexpr double kSubscribeDownloadViewDimmed = 0.5;
constexpr double kButtonHeight = 35;

// The card takes the taps that miss its button, so that only a tap on the dimmed background
// closes the popup.
class DownloadCard : public platform::View {
  public:
    using View::View;
    bool receiveTap() override { return true; }
};

// Gives an empty rect when there is no key window. The bounds are read once, at construction, so
// the popup should be made when the window is already there.
platform::Rect subscribeDownloadViewKeyWindowBounds() {
    auto* window = platform::Application::sharedApplication().keyWindow();
    return window ? window->bounds() : platform::Rect{};
}

}  // namespace

WyxSubscribeDownloadView::WyxSubscribeDownloadView(const platform::Rect&)
    : View(subscribeDownloadViewKeyWindowBounds()) {
    configureView();
}

void WyxSubscribeDownloadView::configureView() {
    const platform::Rect full = bounds();
    bgView_ = std::make_shared<platform::View>(full);
    bgView_->setBackgroundColor(platform::Color::blackColor());
    bgView_->setAlpha(kSubscribeDownloadViewDimmed);
    addSubview(bgView_);

    // Centred in the window: at 375 by 667 it sits at 62.5, 248.5. The container is a DownloadCard
    // too, so a tap on the clear strip beside the picture, above the white card, does not close
    // the popup.
    containerView_ = std::make_shared<DownloadCard>(platform::Rect{
        (full.size.width - kWidth) / 2, (full.size.height - kHeight) / 2, kWidth, kHeight});
    containerView_->setBackgroundColor(platform::Color::clearColor());
    // Keeps the card out of sight until show scales it up to its full size.
    containerView_->setTransform(platform::AffineTransform::scale(0, 0));
    addSubview(containerView_);

    auto picture =
        std::make_shared<platform::ImageView>(platform::Image::imageNamed("tanc_1138x640"));
    // The picture keeps its own size, and the card starts at half its height. With a picture 80
    // high the card starts at 40 and is 130 high. If the image is not found the size is zero and
    // the card fills the container.
    const platform::Size natural = picture->image() ? picture->image()->size() : platform::Size{};
    picture->setFrame({(kWidth - natural.width) / 2, 0, natural.width, natural.height});

    const double cardTop = natural.height / 2;
    auto card =
        std::make_shared<DownloadCard>(platform::Rect{0, cardTop, kWidth, kHeight - cardTop});
    card->setBackgroundColor(platform::Color::whiteColor());
    card->layer().setCornerRadius(10);
    // Clips the button, which reaches the card's bottom edge, to the rounded corners.
    card->setClipsToBounds(true);
    containerView_->addSubview(card);

    const double cardHeight = kHeight - cardTop;
    auto button = std::make_shared<platform::Button>(
        platform::Rect{0, cardHeight - kButtonHeight, kWidth, kButtonHeight});
    button->setTitle("下载", platform::control_state::Normal);
    button->setTitleColor(platform::Color::whiteColor(), platform::control_state::Normal);
    button->titleLabel()->setFont(platform::Font::systemFontOfSize(14));
    button->setBackgroundColor(platform::Color::colorWithRed(0.2, 0.5, 0.9));
    button->addTarget(this, &WyxSubscribeDownloadView::downloadBtnClicked,
                      platform::control_events::TouchUpInside);
    card->addSubview(button);

    // Sits 10 above the button: in a card 130 high the button starts at 95 and the name spans 45
    // to 85.
    auto name = std::make_shared<platform::Label>(
        platform::Rect{15, cardHeight - kButtonHeight - 10 - 40, kWidth - 30, 40});
    name->setNumberOfLines(2);
    name->setFont(platform::Font::systemFontOfSize(14));
    name->setTextColor(platform::Color::colorWithWhite(0.2));
    name->setTextAlignment(platform::TextAlignment::Center);
    card->addSubview(name);
    // The card owns the label and this is only a weak reference to it, so it has to be locked for
    // each use, as setFileName does.
    label_ = platform::WeakRef<platform::Label>(name);

    // The picture overlaps the card's top edge.
    containerView_->addSubview(picture);
}

void WyxSubscribeDownloadView::setFileName(std::string fileName) {
    fileName_ = std::move(fileName);
    if (auto name = label()) name->setText(fileName_);
}

void WyxSubscribeDownloadView::show() {
    auto* window = platform::Application::sharedApplication().keyWindow();
    auto self = platform::sharedFrom(this);
    // Does nothing without a key window, or when the view is not held by a shared_ptr, which
    // addSubview needs here.
    if (!window || !self) return;
    window->addSubview(self);
    auto background = bgView_;
    auto container = containerView_;
    View::animateWithDuration(
        0.5, 0, 0.6, 0.5, {},
        [background, container] {
            // The background already has this alpha the first time; the line matters when the
            // popup is shown again after a hide, which left it at 0.
            background->setAlpha(kSubscribeDownloadViewDimmed);
            container->setTransform(platform::AffineTransform::identity());
        },
        nullptr);
}

void WyxSubscribeDownloadView::hideWithCompletion(std::function<void(bool finished)> completion) {
    auto background = bgView_;
    auto container = containerView_;
    // Weak, so that the animation does not keep the view alive. The two subviews are captured by
    // shared_ptr and stay valid even if the view goes first.
    platform::WeakRef<WyxSubscribeDownloadView> weak(this);
    View::animateWithDuration(
        0.3,
        [background, container] {
            background->setAlpha(0);
            container->setTransform(platform::AffineTransform::scale(0.1, 0.1));
        },
        [weak, completion = std::move(completion)](bool finished) {
            // The view leaves the window before the completion runs, whether or not the animation
            // finished. The lock ends with this line, so the view may already be gone when the
            // completion is called; the completion runs either way.
            if (auto self = weak.lock()) self->removeFromSuperview();
            if (completion) completion(finished);
        });
}

// The popup stays open after this; the callback has to call hide if it should close.
void WyxSubscribeDownloadView::downloadBtnClicked() {
    if (download_) download_();
}

bool WyxSubscribeDownloadView::receiveTap() {
    // Closes without a completion, so the owner is not told that the offer was dismissed.
    hide();
    return true;
}
