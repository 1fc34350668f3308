/*
 * Lays out a row of equally wide icon-and-title items and keeps each title in step with a state
 * flag and a count. The constructor fills several per-item vectors in parallel, and each setter
 * stores its value and then has the text rebuilt from everything stored, so the setters need no
 * fixed order. When a touch ends inside the bar, its position is turned back into an item index by
 * the same equal division and passed to the delegate, if that is still alive.
 */
#include "app/composer/social/KibSocialView.h"

#include <cmath>

#include "platform/foundation/TextReading.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

namespace {

struct ItemLook {
    const char* title;
    const char* icon;
    const char* changedTitle;
};
// The order must match the Item enum in the header: the setters index the vectors built from this
// table with kPraise, kComment and kCollect.
constexpr ItemLook kItems[] = {
    {"赞", "tag_praise_normal", "已赞"},
    {"评论", "tag_comments", "评论"},
    {"收藏", "tag_collect_normal", "已收藏"},
};
constexpr const char* kPraisePressed = "tag_praise_press";
constexpr const char* kCollectPressed = "tag_collect_press";
constexpr const char* kTopLineImage = "tag_dotted_line";

// An unknown style gives 0 items, which leaves a bar with just its top line.
std::size_t itemsOfStyle(int style) {
    return style == 0 ? 2 : style == 1 ? 3 : 0;
}

// A count as the platform reads a number or a text; anything else is none.
long long countOf(const nlohmann::json& value) {
    // Integers are tested first because is_number() is true for them too, and a trip through
    // double would lose digits above 2^53. Other numbers drop their fraction: 3.9 counts as 3.
    if (value.is_number_integer()) return value.get<long long>();
    if (value.is_number()) return static_cast<long long>(value.get<double>());
    if (value.is_string()) return platform::TextReading::integerValue(value.get<std::string>());
    return 0;
}

}  // namespace

KibSocialView::KibSocialView(const platform::Rect& frame, int style,
                             platform::WeakRef<KibSocialViewDelegate> delegate)
    : View(frame), style_(style), delegate_(std::move(delegate)) {
    const std::size_t n = itemsOfStyle(style);
    // The check on n avoids a division by zero. A bar 320 wide in style 1 gives items about 106.67
    // wide.
    const double width = n ? frame.size.width / static_cast<double>(n) : 0;
    for (std::size_t i = 0; i < n; ++i) addItem(i, width, frame.size.height);
    auto line = std::make_shared<platform::ImageView>(platform::Rect{0, 0, frame.size.width, 0.5});
    line->setImage(platform::Image::imageNamed(kTopLineImage));
    // The line goes in after the items, whose white backgrounds start at the same top edge and
    // would otherwise cover it.
    addSubview(line);
}

void KibSocialView::addItem(std::size_t index, double width, double height) {
    // The per-item vectors must grow together: later code checks the size of labels_ alone before
    // it indexes the others.
    titles_.push_back(kItems[index].title);
    iconNames_.push_back(kItems[index].icon);
    changedTitles_.push_back(kItems[index].changedTitle);
    active_.push_back(false);
    auto item = std::make_shared<platform::View>(
        platform::Rect{width * static_cast<double>(index), 0, width, height});
    item->setBackgroundColor(platform::Color::whiteColor());
    // The icon ends at a third of the width and the label starts 2 after it. In an item 150 by 40
    // the icon spans x 35 to 50 and y 12.5 to 27.5, and the label starts at 52.
    auto icon = std::make_shared<platform::ImageView>(
        platform::Rect{width / 3 - 15, height / 2 - 7.5, 15, 15});
    icon->setImage(platform::Image::imageNamed(kItems[index].icon));
    auto label =
        std::make_shared<platform::Label>(platform::Rect{width / 3 + 2, 0, width / 1.5, height});
    label->setFont(platform::Font::systemFontOfSize(13));
    label->setTextColor(platform::Color::colorWithWhite(0.2));
    label->setBackgroundColor(platform::Color::whiteColor());
    label->setText(kItems[index].title);
    item->addSubview(icon);
    item->addSubview(label);
    addSubview(item);
    icons_.push_back(icon);
    labels_.push_back(label);
}

void KibSocialView::showTitle(std::size_t item) {
    // counts_ has three slots in any style but labels_ may be shorter, so a count can be stored
    // for an item that isn't there.
    if (item >= labels_.size()) return;
    const std::string& title = active_[item] ? changedTitles_[item] : titles_[item];
    const long long count = counts_[item];
    labels_[item]->setText(count > 0 ? title + "(" + std::to_string(count) + ")" : title);
}

// The icon passed in is for the active state; an inactive item goes back to its name in
// iconNames_. active_ is set before showTitle, which reads it to choose the title.
void KibSocialView::showItem(std::size_t item, bool active, const char* icon) {
    if (item >= labels_.size()) return;
    active_[item] = active;
    icons_[item]->setImage(platform::Image::imageNamed(active ? icon : iconNames_[item]));
    showTitle(item);
}

void KibSocialView::setIsPraised(bool praised) {
    praised_ = praised;
    showItem(kPraise, praised, kPraisePressed);
}

void KibSocialView::setPraiseCount(const nlohmann::json& count) {
    counts_[kPraise] = countOf(count);
    showTitle(kPraise);
}

void KibSocialView::setCommentCount(const nlohmann::json& count) {
    counts_[kComment] = countOf(count);
    // The comment item's active title is its title: a count shows "评论(n)" either way.
    showTitle(kComment);
}

void KibSocialView::setIsCollected(bool collected) {
    // In style 0 there are 2 labels and kCollect is 2, so this returns before anything is stored
    // and isCollected() stays false.
    if (labels_.size() <= kCollect) return;
    collected_ = collected;
    showItem(kCollect, collected, kCollectPressed);
}

void KibSocialView::setCollectCount(const nlohmann::json& count) {
    if (labels_.size() <= kCollect) return;
    counts_[kCollect] = countOf(count);
    showTitle(kCollect);
}

void KibSocialView::touchesEnded(const platform::Touches& touches) {
    if (touches.empty() || titles_.empty()) return;
    const platform::Point at = convertPoint_fromView(touches.front().locationInWindow, nullptr);
    // A finger that slid off the bar before lifting chose nothing.
    if (!pointInside(at)) return;
    const double width = bounds().size.width / static_cast<double>(titles_.size());
    if (width <= 0) return;
    // Floor sends a slightly negative x to -1, which the next check rejects, where a plain cast
    // would give 0. With three items in 320, x = 250 gives 2.34 and so item 2. An x equal to the
    // full width gives 3 and is rejected too.
    auto index = static_cast<long long>(std::floor(at.x / width));
    if (index < 0 || index >= static_cast<long long>(titles_.size())) return;
    if (auto owner = delegate_.lock()) owner->socialViewClickedAtIndex(index);
}
