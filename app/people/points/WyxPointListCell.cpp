/*
 * Builds and fills the row for one activity. A layout function, registered under the cell's class
 * name, creates the views in code and hands them to the cell; setActivity() then fills them each
 * time the cell is used for a row. The content view owns the subviews while the cell keeps weak
 * references, so each accessor may return null and is checked before use.
 */
#include "app/people/points/WyxPointListCell.h"

#include "app/message/model/WyxSubscribeImageURL.h"
#include "app/people/model/WyxActivity.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WebImageManager.h"

using platform::Rect;

struct WyxPointListCellLayout {
    static platform::Nib::Objects build(platform::Object*) {
        auto cell = std::make_shared<WyxPointListCell>();
        cell->contentView()->setBackgroundColor(platform::Color::fromRGB255(236, 236, 241));
        auto icon = std::make_shared<platform::ImageView>(Rect(12, 20, 70, 33));
        // The divider 10 points right of the icon, centred on it.
        auto divider = std::make_shared<platform::View>(
            Rect(92, 20, 1 / platform::Screen::mainScreen().scale(), 33));
        divider->setBackgroundColor(platform::Color::fromRGB255(181, 181, 181));
        auto scene = std::make_shared<platform::Label>(Rect(104, 16, 250, 20));
        scene->setFont(platform::Font::systemFontOfSize(15));
        auto name = std::make_shared<platform::Label>(Rect(104, 44, 250, 20));
        name->setFont(platform::Font::systemFontOfSize(13));
        name->setTextColor(platform::Color::grayColor());
        for (const auto& part : {std::static_pointer_cast<platform::View>(icon), divider,
                                 std::static_pointer_cast<platform::View>(scene),
                                 std::static_pointer_cast<platform::View>(name)}) {
            cell->contentView()->addSubview(part);
        }
        // These members are private; the friend declaration in the class lets the layout set them.
        cell->pointImageView_ = icon;
        cell->sceneLabel_ = scene;
        cell->nameLabel_ = name;
        return {cell};
    }
};

namespace {

// Runs during static initialization, so the layout is known by name before a list registers the
// cell.
const platform::Nib::Registration kLayout(WyxPointListCell::kClassName,
                                          WyxPointListCellLayout::build);

// A value without a text form becomes an empty text, which the callers treat as absent.
std::string text(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

}  // namespace

WyxPointListCell::WyxPointListCell()
    : TableViewCell(platform::TableViewCellStyle::Default, kClassName) {
    setFrame(Rect(0, 0, 375, 83));
}

std::string WyxPointListCell::nameLine(const WyxActivity& activity) {
    std::string name = text(activity.activityName());
    // Exactly ten units stay whole; a name of twelve plain letters becomes its first ten and
    // "...".
    if (platform::Utf16::length(name) > kNameUnits) {
        // A character across the tenth unit is left out whole rather than split.
        name = platform::Utf16::prefix(name, kNameUnits) + "...";
    }
    const std::string points = text(activity.activityIntegral());
    // Tests for a missing text, not for zero: points of "0" still give "0分".
    if (!points.empty()) name += "    " + points + "分";
    return name;
}

std::string WyxPointListCell::iconUrl(const WyxActivity& activity) {
    return WyxSubscribeImageURL::imageUrl(activity.activityIcon(), kIconSuffix);
}

void WyxPointListCell::setActivity(const std::shared_ptr<WyxActivity>& activity) {
    activity_ = activity;
    // A null activity is remembered, but the labels and the icon stay as they were.
    if (!activity) return;
    if (auto scene = sceneLabel()) scene->setText(text(activity->activityScene()));
    if (auto name = nameLabel()) name->setText(nameLine(*activity));
    auto icon = pointImageView();
    if (!icon) return;
    const auto placeholder = platform::Image::imageNamed(kPlaceholder);
    platform::WebImageManager::sharedManager().setCacheKeyFilter(nullptr);
    if (text(activity->activityIcon()).empty()) {
        // A reused cell may still be loading its former row's icon, which would replace the
        // placeholder when it arrived.
        platform::ImageView_WebCache::cancelCurrentImageLoad(*icon);
        icon->setImage(placeholder);
        return;
    }
    platform::ImageView_WebCache::setImageWithURL(*icon, iconUrl(*activity), placeholder);
}
