/*
 * Builds the icon tile in code and registers the builder under a layout name, through which
 * loadFromLayout() gets its view. Waking from the layout rounds the icon; setTitle() then fills in
 * the text, picture, tag and callback, and a tap passes that tag back to the callback.
 */
#include "app/framework/controls/WyxIconBtnView.h"

#include "app/framework/controls/KibImageCacheKey.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TapGestureRecognizer.h"

using platform::Rect;

// The layout: a 50-point icon centred at the top, the title under it, a tap on the whole view.
struct WyxIconBtnViewLayout {
    static platform::Nib::Objects build(platform::Object*) {
        auto view = std::make_shared<WyxIconBtnView>();
        // Centred across the 80-point width: (80 - 50) / 2 = 15.
        auto icon = std::make_shared<platform::ImageView>(Rect(15, 8, 50, 50));
        auto title = std::make_shared<platform::Label>(Rect(0, 64, 80, 18));
        title->setFont(platform::Font::systemFontOfSize(13));
        title->setTextAlignment(platform::TextAlignment::Center);
        view->addSubview(icon);
        view->addSubview(title);
        // The tile keeps only weak references to both parts; its subview list is what holds them.
        view->iconImageView_ = icon;
        view->titleLabel_ = title;
        view->addGestureRecognizer(
            std::make_shared<platform::TapGestureRecognizer>(view.get(), &WyxIconBtnView::tapped));
        return {view};
    }
};

namespace {
// A static object, so the name is tied to its builder without any explicit call.
const platform::Nib::Registration kLayout(WyxIconBtnView::kLayoutName, WyxIconBtnViewLayout::build);
}  // namespace

WyxIconBtnView::WyxIconBtnView() : View(Rect({0, 0}, kSize)) {}

std::shared_ptr<WyxIconBtnView> WyxIconBtnView::loadFromLayout() {
    const auto objects = platform::Nib::loadNibNamed(kLayoutName, nullptr);
    // Null when the layout yields nothing or its first object is of another type.
    return objects.empty() ? nullptr : std::dynamic_pointer_cast<WyxIconBtnView>(objects.front());
}

std::string WyxIconBtnView::cacheKeyForIconURL(const std::string& url) {
    return KibImageCacheKey::lastCharactersOfURL(url);
}

void WyxIconBtnView::awakeFromNib() {
    View::awakeFromNib();
    auto icon = iconImageView();
    // A tile made by its constructor alone has no icon, because only the layout builder sets one.
    if (!icon) return;
    // Half the width makes the square icon a circle: 25 for 50 points.
    icon->layer().setCornerRadius(icon->frame().width() / 2);
    icon->layer().setMasksToBounds(true);
    icon->setBackgroundColor(platform::Color::lightGrayColor());
}

void WyxIconBtnView::setTitle(const std::string& title, const std::optional<std::string>& imageURL,
                              long tag, TapBlock tapBlock) {
    if (auto label = titleLabel()) label->setText(title);
    if (imageURL) {
        // Has to come before the load, which derives its key from the rule then in force.
        KibImageCacheKey::useLastCharacters();
        if (auto icon = iconImageView())
            platform::ImageView_WebCache::setImageWithURL(
                *icon, *imageURL, platform::Image::imageNamed(kPlaceholder));
    }
    // Kept on the view so that tapped() can report which tile was hit.
    setTag(tag);
    tapBlock_ = std::move(tapBlock);
}

void WyxIconBtnView::tapped() {
    if (tapBlock_) {
        // The callback may call setTitle() and replace tapBlock_ while it is running; the copy
        // survives that.
        const auto block = tapBlock_;
        block(tag());
    }
}
