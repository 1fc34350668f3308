/*
 * Fills and lays out the circle's topic row on top of what ZoneTopicCell already does. The
 * constructor adds a role label, a forum button and a social bar to the base class's body view and
 * hides the base footer. Both setTopic forms run the base first and then configureViewWithModel,
 * which ends by switching the special theme on or off. layoutSubviews places the views from the
 * text they hold, so a label's text decides its width and where its right-hand neighbour starts.
 */
#include "app/community/cells/WyxCircleTopicCell.h"

#include "app/community/model/ZoneTopic.h"
#include "app/community/views/WyxCircleSocialView.h"
#include "app/community/views/ZoneDeleteLabel.h"
#include "app/community/views/ZoneHeadIcon.h"
#include "app/framework/controls/WyxInsetsLabel.h"
#include "app/gateway/model/KibUser.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMeasurer.h"

namespace {

// A value without text reads as empty, so callers need only one test for missing and blank.
std::string textOf(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

platform::Color themeColor() {
    return platform::Color::colorWithRed(1, 0.953, 0.922);
}

}  // namespace

WyxCircleTopicCell::WyxCircleTopicCell(platform::TableViewCellStyle style,
                                       std::string reuseIdentifier)
    : ZoneTopicCell(style, std::move(reuseIdentifier)),
      roleLabel_(std::make_shared<WyxInsetsLabel>(platform::Rect{0, 10, 0, 16})),
      classificationBtn_(std::make_shared<platform::Button>(platform::Rect{0, 10, 0, 18})),
      socialView_(WyxCircleSocialView::viewFromXIB()) {
    footerView_->setHidden(true);
    footerView_->setUserInteractionEnabled(false);
    // The 3 left and 3 right are the 6 that layoutSubviews adds to the measured text width; change
    // both together or the role name is cut off.
    roleLabel_->setTextInsets({0, 3, 0, 3});
    roleLabel_->setFont(platform::Font::systemFontOfSize(10));
    roleLabel_->setTextColor(platform::Color::whiteColor());
    roleLabel_->setBackgroundColor(platform::Color::colorWithRed(0.957, 0.718, 0.247));
    roleLabel_->layer().setCornerRadius(3);
    roleLabel_->setClipsToBounds(true);
    classificationBtn_->titleLabel()->setFont(platform::Font::systemFontOfSize(11));
    classificationBtn_->setTitleColor(platform::Color::colorWithRed(0.012, 0.663, 0.957),
                                      platform::control_state::Normal);
    // Equal and opposite side insets move the title 3 to the right without narrowing its room.
    classificationBtn_->setTitleEdgeInsets({0, 3, 0, -3});
    classificationBtn_->addTarget(this, &WyxCircleTopicCell::classificationClicked,
                                  platform::control_events::TouchUpInside);
    // The cell owns the social view, so the link back is weak; an owning one would keep both alive
    // for good.
    socialView_->setDelegate(platform::WeakRef<KibSocialViewDelegate>(this));
    for (const auto& view :
         std::vector<std::shared_ptr<platform::View>>{roleLabel_, classificationBtn_, socialView_})
        bodyView_->addSubview(view);
}

void WyxCircleTopicCell::setTopic(const std::shared_ptr<ZoneTopic>& topic, platform::IndexPath path,
                                  bool showPart) {
    ZoneTopicCell::setTopic(topic, path, showPart);
    // Without a topic, the role, forum, counts and theme stay as the last topic left them.
    if (topic) configureViewWithModel(*topic);
}

void WyxCircleTopicCell::setTopic_searchText(const std::shared_ptr<ZoneTopic>& topic,
                                             platform::IndexPath path, bool showPart,
                                             const std::string& searchText) {
    ZoneTopicCell::setTopic_searchText(topic, path, showPart, searchText);
    if (topic) configureViewWithModel(*topic);
}

void WyxCircleTopicCell::configureViewWithModel(const ZoneTopic& topic) {
    const auto& creator = topic.creator();
    const std::string roleName = creator ? textOf(creator->roleName()) : "";
    // A role shows only with a creator, a non-empty name and an id other than kHiddenRole; id "05"
    // hides even a named role.
    const bool showsRole = creator && textOf(creator->roleId()) != kHiddenRole && !roleName.empty();
    // The text is cleared as well as hidden because layoutSubviews reads the text, not the hidden
    // flag, to give the label zero width.
    roleLabel_->setText(showsRole ? roleName : "");
    roleLabel_->setHidden(!showsRole);
    const std::string forum = textOf(topic.forumName());
    classificationBtn_->setTitle(forum, platform::control_state::Normal);
    classificationBtn_->setHidden(forum.empty());
    // A missing flag counts as false, so a reused cell does not keep the previous topic's mark.
    socialView_->setIsPraised(platform::Json::boolean(topic.voted()).value_or(false));
    socialView_->setIsCollected(platform::Json::boolean(topic.collected()).value_or(false));
    socialView_->setPraiseCount(topic.voteCount());
    socialView_->setCollectCount(topic.collectCount());
    socialView_->setCommentCount(topic.reviewCount());
    const auto special = platform::Settings::shared().string(kSpecialCircleSetting);
    // An unset circle must be ruled out first: its empty string would equal the empty text of a
    // topic without a trainingId and theme that row.
    applyTheme(!special.empty() && textOf(topic.trainingId()) == special);
}

void WyxCircleTopicCell::applyTheme(bool special) {
    themed_ = special;
    const auto colour = special ? themeColor() : platform::Color::whiteColor();
    // White is set explicitly for an ordinary topic, which is what takes the theme colour off a
    // reused cell.
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{socialView_, bodyView_,
                                                                         nameLabel_, headIcon_})
        view->setBackgroundColor(colour);
    // The lantern is made at the first special topic and then kept; later topics only hide or show
    // it.
    if (special && !lanternView_) {
        lanternView_ = std::make_shared<platform::ImageView>(platform::Rect{0, 5, 30, 30});
        lanternView_->setImage(platform::Image::imageNamed(kLanternImage));
        lanternView_->setAutoresizingMask(platform::autoresizing::FlexibleLeftMargin);
        bodyView_->addSubview(lanternView_);
    }
    if (lanternView_) lanternView_->setHidden(!special);
}

void WyxCircleTopicCell::hideDeleteAndSkimTimesLabel() {
    delLabel_->setHidden(true);
}

void WyxCircleTopicCell::classificationClicked() {
    if (classificationBtnClicked_) classificationBtnClicked_(indexPath_.row);
}

void WyxCircleTopicCell::layoutSubviews() {
    // The base runs first, since the frames set below must win over its own for the same views.
    ZoneTopicCell::layoutSubviews();
    const double width = bodyView_->bounds().width();
    const double height = bodyView_->bounds().height();
    const auto name = platform::TextMeasurer::sizeOfText(nameLabel_->text(), nameLabel_->font());
    nameLabel_->setFrame({56, 10, name.width, 18});
    // An empty role takes no width. With a name 40 wide and a role text 20 wide, the label starts
    // at 99, is 26 wide and ends at 125, so the forum button starts at 130.
    const double roleWidth =
        roleLabel_->text().empty()
            ? 0
            : platform::TextMeasurer::sizeOfText(roleLabel_->text(), roleLabel_->font()).width + 6;
    roleLabel_->setFrame({56 + name.width + 3, 11, roleWidth, 16});
    const double tagLeft = roleLabel_->frame().maxX() + 5;
    // A long name can push the button past the right edge, and the limit keeps its width from
    // going negative. In a body 320 wide, a start at 130 leaves 182.
    classificationBtn_->setFrame({tagLeft, 10, std::max(0.0, width - 8 - tagLeft), 18});
    socialView_->setFrame(
        {0, height - WyxCircleSocialView::kHeight, width, WyxCircleSocialView::kHeight});
    if (lanternView_) lanternView_->setFrame({width - 5 - 30, 5, 30, 30});
    bodyView_->bringSubviewToFront(socialView_.get());
}
