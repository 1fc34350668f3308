/*
 * Builds the header over the circle screen and fills it with one circle's picture, name, counts
 * and organisers. The registered builder creates the views, awakening hides the parts that make no
 * sense before there is data, and setImageURL() then fills everything in one call and may be
 * called again for another circle. The subviews are owned by the header's view tree and held
 * weakly, so each is locked and checked before use. A tap on the sign-in button goes to the
 * header, which runs the block it was given.
 */
#include "app/community/circle/views/WyxCircleTableHeaderView.h"

#include "app/framework/controls/KibImageCacheKey.h"
#include "app/framework/controls/WyxTriangleView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"

using platform::Rect;

// The layout: the background over the whole header, the icon at the left, the name, the counts
// and the organisers beside it, the sign-in button at the right and the pointer at the foot.
struct WyxCircleTableHeaderViewLayout {
    static platform::Nib::Objects build(platform::Object*) {
        auto view = std::make_shared<WyxCircleTableHeaderView>();
        auto background = std::make_shared<platform::ImageView>(
            platform::Image::imageNamed(WyxCircleTableHeaderView::kBackgroundImage));
        background->setFrame(view->bounds());
        // Stretches the picture with the header in both directions, since its frame is only copied
        // from the bounds once.
        background->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                        platform::autoresizing::FlexibleHeight);
        auto icon = std::make_shared<platform::ImageView>(Rect(15, 17, 60, 60));
        auto title = std::make_shared<platform::Label>(Rect(85, 14, 200, 22));
        title->setFont(platform::Font::boldSystemFontOfSize(16));
        title->setTextColor(platform::Color::whiteColor());
        auto info = std::make_shared<platform::Label>(Rect(85, 40, 200, 18));
        info->setFont(platform::Font::systemFontOfSize(12));
        info->setTextColor(platform::Color::whiteColor());
        auto org = std::make_shared<platform::Label>(Rect(85, 60, 200, 18));
        org->setFont(platform::Font::systemFontOfSize(12));
        org->setTextColor(platform::Color::whiteColor());
        auto signIn = platform::Button::buttonWithType(platform::ButtonType::Custom);
        signIn->setFrame(Rect(300, 32, 60, 30));
        signIn->setAutoresizingMask(platform::autoresizing::FlexibleLeftMargin);
        // Starts hidden, and setImageURL() does not show it; whoever uses the header has to do so
        // when signing in applies.
        signIn->setHidden(true);
        signIn->addTarget(view.get(), &WyxCircleTableHeaderView::signInBtnClicked,
                          platform::control_events::TouchUpInside);
        auto triangle = std::make_shared<WyxTriangleView>(Rect(40, 86, 12, 8));
        // The order is the drawing order: the background goes first so that the rest lies on top
        // of it. The element type is written out because the pointers differ in type.
        for (const auto& part : std::initializer_list<std::shared_ptr<platform::View>>{
                 background, icon, title, info, org, signIn, triangle})
            view->addSubview(part);
        // Without the addSubview() calls above, these weak fields would expire as soon as build()
        // returns.
        view->bgImageView_ = background;
        view->imageView_ = icon;
        view->titleLabel_ = title;
        view->infoLabel_ = info;
        view->orgLabel_ = org;
        view->signInBtn_ = signIn;
        view->triangleView_ = triangle;
        return {view};
    }
};

namespace {

// Initialising this object registers the builder under the layout name that viewFromXIB() loads.
const platform::Nib::Registration kCircleTableHeaderViewLayout(
    WyxCircleTableHeaderView::kLayoutName, WyxCircleTableHeaderViewLayout::build);

// The format with each "%@" taken by the next value, in order.
std::string filled(std::string format, std::initializer_list<std::string> values) {
    // The search position moves past each inserted value, so a "%@" inside a value is not taken
    // for a placeholder: "a%@b%@" with the values "%@" and "7" gives "a%@b7".
    std::size_t at = 0;
    for (const auto& value : values) {
        at = format.find("%@", at);
        // Values beyond the last placeholder are dropped; placeholders beyond the last value stay
        // in the text.
        if (at == std::string::npos) break;
        format.replace(at, 2, value);
        at += value.size();
    }
    return format;
}

}  // namespace

WyxCircleTableHeaderView::WyxCircleTableHeaderView() : View(Rect(0, 0, 375, kHeight)) {}

// Gives null if the layout produces nothing or its first object is not this header, so the result
// needs a check.
std::shared_ptr<WyxCircleTableHeaderView> WyxCircleTableHeaderView::viewFromXIB() {
    const auto objects = platform::Nib::loadNibNamed(kLayoutName, nullptr);
    return objects.empty() ? nullptr
                           : std::dynamic_pointer_cast<WyxCircleTableHeaderView>(objects.front());
}

// Relies on build() having set the weak fields already. The background stays hidden until
// setImageURL() shows it, while the triangle is not shown again by any method here.
void WyxCircleTableHeaderView::awakeFromNib() {
    View::awakeFromNib();
    if (auto background = bgImageView()) background->setHidden(true);
    if (auto triangle = triangleView()) triangle->setHidden(true);
}

void WyxCircleTableHeaderView::setImageURL(const std::string& imageURL, const std::string& title,
                                           const std::string& topicNum, const std::string& focusNum,
                                           const std::string& org, const std::string& circleId) {
    auto background = bgImageView();
    if (background) background->setHidden(false);
    // Lies behind the background picture, so red shows wherever that picture is absent or
    // transparent.
    setBackgroundColor(platform::Color::redColor());
    if (auto icon = imageView()) {
        icon->layer().setCornerRadius(5);
        // The corner radius alone does not cut the picture's content; clipping makes it follow the
        // rounded corners.
        icon->setClipsToBounds(true);
        icon->layer().setBorderWidth(2);
        icon->layer().setBorderColor(platform::Color::whiteColor());
        icon->setBackgroundColor(platform::Color::colorWithWhite(0.752));
        if (!imageURL.empty()) {
            // Comes before the request so that the load runs under this key rule.
            KibImageCacheKey::useLastCharacters();
            platform::ImageView_WebCache::setImageWithURL(
                *icon, imageURL, platform::Image::imageNamed(kPlaceholderImage));
        } else {
            // Without an address nothing is loaded, so the placeholder is set directly; otherwise
            // a header filled a second time would keep the previous circle's icon.
            icon->setImage(platform::Image::imageNamed(kPlaceholderImage));
        }
    }
    if (auto label = titleLabel()) label->setText(title);
    // The values go in by position, so the format has to name the topic count first and the focus
    // count second.
    if (auto label = infoLabel()) label->setText(filled(kInfoFormat, {topicNum, focusNum}));
    if (auto label = orgLabel()) label->setText(org);
    // The picture is chosen anew on each call, so going from the themed circle to another one
    // brings the ordinary background back.
    if (background)
        background->setImage(platform::Image::imageNamed(
            circleId == kThemedCircleId ? kThemedImage : kBackgroundImage));
}

void WyxCircleTableHeaderView::signInBtnClicked() {
    if (!signInBlock_) return;
    // The block is copied before the call, so replacing signInBlock_ from inside it does not
    // destroy the running function.
    const auto block = signInBlock_;
    block();
}
