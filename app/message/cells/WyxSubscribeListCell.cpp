#include "app/message/cells/WyxSubscribeListCell.h"

#include <cmath>

#include "app/framework/controls/WyxBadgeView.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/message/model/KibMessageCustom.h"
#include "app/message/model/WyxSubscribeImageURL.h"
#include "app/message/model/WyxSubscription.h"
#include "app/session/helpers/DateHelper.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/WebImageManager.h"

using platform::Rect;

struct WyxSubscribeListCellLayout {
    static platform::Nib::Objects build(platform::Object*) {
        auto cell = std::make_shared<WyxSubscribeListCell>();
        auto icon = std::make_shared<platform::ImageView>(Rect(12, 8.5, 40, 40));
        icon->setBackgroundColor(platform::Color::lightGrayColor());
        auto name = std::make_shared<platform::Label>(Rect(64, 8, 200, 21));
        name->setFont(platform::Font::systemFontOfSize(16));
        auto detail = std::make_shared<platform::Label>(Rect(64, 31, 290, 18));
        detail->setFont(platform::Font::systemFontOfSize(13));
        detail->setTextColor(platform::Color::grayColor());
        auto time = std::make_shared<platform::Label>(Rect(265, 8, 100, 16));
        time->setFont(platform::Font::systemFontOfSize(12));
        time->setTextColor(platform::Color::grayColor());
        time->setTextAlignment(platform::TextAlignment::Right);
        for (const auto& part : {std::static_pointer_cast<platform::View>(icon),
                                 std::static_pointer_cast<platform::View>(name),
                                 std::static_pointer_cast<platform::View>(detail),
                                 std::static_pointer_cast<platform::View>(time)}) {
            cell->contentView()->addSubview(part);
        }
        cell->subscribeIconView_ = icon;
        cell->subscribeNameLabel_ = name;
        cell->articleTitleLabel_ = detail;
        cell->timeLabel_ = time;
        return {cell};
    }
};

namespace {

const platform::Nib::Registration kSubscribeListCellLayout(WyxSubscribeListCell::kClassName,
                                                           WyxSubscribeListCellLayout::build);

std::string relativeTime(const nlohmann::json& time) {
    if (!platform::Json::number(time)) return "";
    return Utility::sharedInstence()->dateStringWithNumber(time);
}

std::string dayOf(const nlohmann::json& milliseconds) {
    const auto value = platform::Json::number(milliseconds);
    if (!value) return "";
    return DateHelper::sharedInstence()->M_yue_dd_ri()->stringFromDate(std::trunc(*value / 1000));
}

std::shared_ptr<const platform::Image> placeholder() {
    return platform::Image::imageNamed(WyxSubscribeListCell::kPlaceholder);
}

}  // namespace

WyxSubscribeListCell::WyxSubscribeListCell()
    : TableViewCell(platform::TableViewCellStyle::Default, kClassName) {
    setFrame(Rect(0, 0, 375, 57));
}

const std::shared_ptr<WyxBadgeView>& WyxSubscribeListCell::badgeView() {
    if (badgeView_) return badgeView_;
    badgeView_ = std::make_shared<WyxBadgeView>(Rect(0, 0, kBadgeHeight, kBadgeHeight));
    if (auto icon = subscribeIconView()) {
        const auto frame = icon->frame();
        // Centred on the icon's right edge less 2 and its top edge plus 2.
        badgeView_->setFrame(Rect(frame.maxX() - 2 - kBadgeHeight / 2,
                                  frame.minY() + 2 - kBadgeHeight / 2, kBadgeHeight, kBadgeHeight));
    }
    contentView()->addSubview(badgeView_);
    return badgeView_;
}

void WyxSubscribeListCell::showTexts(const nlohmann::json& name, const nlohmann::json& detail,
                                     const std::string& time, long long unreadNum) {
    if (auto label = subscribeNameLabel()) label->setText(platform::Json::text(name).value_or(""));
    if (auto label = articleTitleLabel()) {
        const std::string text = platform::Json::text(detail).value_or("");
        label->setText(text);
        label->setHidden(text.empty());
    }
    if (auto label = timeLabel()) {
        label->setText(time);
        label->setHidden(time.empty());
    }
    badgeView()->setNumber(std::to_string(unreadNum));
    badgeView()->display();
}

void WyxSubscribeListCell::setSubscription(std::shared_ptr<WyxSubscription> subscription) {
    subscription_ = std::move(subscription);
    if (!subscription_) return;
    auto& manager = platform::WebImageManager::sharedManager();
    if (auto icon = subscribeIconView()) {
        const auto id = platform::Json::text(subscription_->subscribeIcon()).value_or("");
        platform::ImageView_WebCache::cancelCurrentImageLoad(*icon);
        if (id.empty()) {
            icon->setImage(placeholder());
        } else {
            manager.setCacheKeyFilter(nullptr);
            platform::ImageView_WebCache::setImageWithURL(
                *icon,
                WyxSubscribeImageURL::imageUrl(subscription_->subscribeIcon(),
                                               WyxSubscribeImageURL::kIconSuffix),
                placeholder());
        }
    }
    showTexts(subscription_->subscribeName(), subscription_->articleTitle(),
              dayOf(subscription_->articleDate()), subscription_->unreadNum());
}

void WyxSubscribeListCell::setMessage(const KibMessageCustom& message, long long unreadNum) {
    const auto extend = message.extend();
    const nlohmann::json none;
    if (auto icon = subscribeIconView()) {
        platform::WebImageManager::sharedManager().setCacheKeyFilter(nullptr);
        platform::WeakRef<platform::ImageView> weakIcon(icon);
        // The placeholder only once the load has failed.
        platform::ImageView_WebCache::setImageWithURL(
            *icon,
            WyxSubscribeImageURL::imageUrl(extend ? extend->subscribeIcon() : none,
                                           WyxSubscribeImageURL::kMessageIconSuffix),
            nullptr, 0,
            [weakIcon](std::shared_ptr<const platform::Image> image,
                       std::optional<platform::WebImageError> error, platform::ImageCacheType,
                       const std::string&) {
                auto view = weakIcon.lock();
                if (view && (error || !image)) view->setImage(placeholder());
            });
    }
    showTexts(extend ? extend->subscribeName() : none, extend ? extend->title() : none,
              relativeTime(message.time()), unreadNum);
}

void WyxSubscribeListCell::setClassMessage(const KibMessageCustom& message, long long unreadNum) {
    const auto extend = message.extend();
    const std::string id =
        extend ? platform::Json::text(extend->trainIcon()).value_or("") : std::string();
    const std::string resolution = Utility::resolutionWithWidth(kClassIconSide, kClassIconSide);
    if (auto icon = subscribeIconView()) {
        // The signed address changes with its signature; the icon id and the size stay.
        const std::string key = id + resolution;
        platform::WebImageManager::sharedManager().setCacheKeyFilter(
            [key](const std::string&) { return key; });
        const auto url = KibHTTPEngine::sharedEngine()->imageUrlWithResourceId(id, resolution);
        platform::ImageView_WebCache::setImageWithURL(
            *icon, url.value_or(""), platform::Image::imageNamed(kClassPlaceholder));
    }
    showTexts(message.title(), message.content(), relativeTime(message.time()), unreadNum);
}

void WyxSubscribeListCell::setHighlighted(bool highlighted, bool animated) {
    TableViewCell::setHighlighted(highlighted, animated);
    if (highlighted && badgeView_) badgeView_->resetBadgeColor();
}
