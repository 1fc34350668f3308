/*
 * Builds a three-button bar for praise, comments and collecting, and reports taps on it by button
 * tag. The constructor makes the buttons and separators, then runs the count setters once so that
 * each button has a title. Counts arrive as raw JSON, are kept as given and are turned into text
 * by countTitle. A tap changes nothing in the bar itself: the owner gets the tag and has to call
 * the setters with the new state.
 */
#include "app/community/views/WyxCircleSocialView.h"

#include <cstdint>

#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace {

constexpr double kWidth = 300;
constexpr double kLineWidth = 0.5;

}  // namespace

std::shared_ptr<WyxCircleSocialView> WyxCircleSocialView::viewFromXIB() {
    return platform::make<WyxCircleSocialView>(platform::Rect{0, 0, kWidth, kHeight});
}

WyxCircleSocialView::WyxCircleSocialView(const platform::Rect& frame) : View(frame) {
    setBackgroundColor(platform::Color::whiteColor());
    praiseBtn_ = makeButton(0, "tag_praise_normal", "tag_praise_press");
    commentBtn_ = makeButton(1, "tag_comments", "tag_comments");
    collectBtn_ = makeButton(2, "tag_collect_normal", "tag_collect_press");
    // Separators stand on the borders between buttons: at a width of 300 they are at 100 and 200,
    // and at a height of 33 they are 17 high, 8 short at either end.
    const double third = frame.size.width / 3;
    line0_ = std::make_shared<platform::ImageView>(
        platform::Rect{third, 8, kLineWidth, frame.size.height - 16});
    line1_ = std::make_shared<platform::ImageView>(
        platform::Rect{2 * third, 8, kLineWidth, frame.size.height - 16});
    for (const auto& line : {line0_, line1_}) {
        line->setBackgroundColor(platform::Color::colorWithWhite(0.878));
        addSubview(line);
    }
    // A null count gives the lone-space title. The setters write to the buttons, so these calls
    // have to come after makeButton.
    setPraiseCount(nullptr);
    setCommentCount(nullptr);
    setCollectCount(nullptr);
}

// The tag serves as position, as name index and as the number the owner receives, so changing a
// button's order also changes what its tap means to the owner.
std::shared_ptr<platform::Button> WyxCircleSocialView::makeButton(long tag, const char* image,
                                                                  const char* selectedImage) {
    const double third = frame().size.width / 3;
    auto button = std::make_shared<platform::Button>(
        platform::Rect{third * static_cast<double>(tag), 0, third, frame().size.height});
    button->setTag(tag);
    // Named for the person who drives the bar from its printed screen: "#praise" and so on.
    static const char* const kNames[] = {"praise", "comment", "collect"};
    // The range check guards the name table; a tag outside it would simply leave the button
    // without an identifier.
    if (tag >= 0 && tag < 3) button->setAccessibilityIdentifier(kNames[tag]);
    button->setImage(platform::Image::imageNamed(image), platform::control_state::Normal);
    button->setImage(platform::Image::imageNamed(selectedImage), platform::control_state::Selected);
    button->setTitleColor(platform::Color::colorWithWhite(0.467), platform::control_state::Normal);
    button->titleLabel()->setFont(platform::Font::systemFontOfSize(12));
    button->addTarget(this, &WyxCircleSocialView::funcBtnClicked,
                      platform::control_events::TouchUpInside);
    addSubview(button);
    return button;
}

std::string WyxCircleSocialView::countTitle(const nlohmann::json& count, bool floored) {
    auto number = platform::Json::integer(count);
    // Booleans are turned away explicitly, so that true or false is never shown as a number.
    if (!number || count.is_boolean()) return " ";
    // With flooring, -3 becomes " 0"; without it, " -3". A count of 12 is " 12" either way, the
    // space keeping the digits off the icon.
    if (floored && *number < 0) number = 0;
    return " " + std::to_string(*number);
}

void WyxCircleSocialView::setPraiseCount(const nlohmann::json& count) {
    // The value is stored before flooring, so praiseCount() can still return a negative number
    // while the button shows 0.
    praiseCount_ = count;
    praiseBtn_->setTitle(countTitle(count, true), platform::control_state::Normal);
}

void WyxCircleSocialView::setCommentCount(const nlohmann::json& count) {
    commentCount_ = count;
    commentBtn_->setTitle(countTitle(count, false), platform::control_state::Normal);
}

void WyxCircleSocialView::setCollectCount(const nlohmann::json& count) {
    collectCount_ = count;
    collectBtn_->setTitle(countTitle(count, true), platform::control_state::Normal);
}

// Only the selection changes here, which swaps the icon. The count is separate, and the caller has
// to set it when the praise alters it.
void WyxCircleSocialView::setIsPraised(bool praised) {
    isPraised_ = praised;
    praiseBtn_->setSelected(praised);
}

void WyxCircleSocialView::setIsCollected(bool collected) {
    isCollected_ = collected;
    collectBtn_->setSelected(collected);
}

// One handler serves the three buttons and tells them apart by tag alone. Nothing happens once the
// owner is gone.
void WyxCircleSocialView::funcBtnClicked(platform::Button& button) {
    if (auto owner = delegate_.lock()) owner->socialViewClickedAtIndex(button.tag());
}
