/*
 * Builds, fills and lays out the card of a featured topic, and predicts its height from the model
 * alone. Both setCellWithTopic forms go through fill, which sets the texts and the picture and
 * asks for a new layout; the search form then puts highlighted text over the plain one.
 * layoutSubviews stacks the views from top to bottom and measures the labels again at the real
 * width. heightForTopic uses fixed widths instead, so spacing changed in one has to be checked in
 * the other. The type is fixed at construction and decides the background, the mark and the
 * insets.
 */
#include "app/community/cells/ZoneGreatTopicCell.h"

#include "app/community/cells/ZoneTopicCell.h"
#include "app/community/model/ZoneTopic.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/WebImageManager.h"

namespace {

// On a list 320 wide, the full-width card leaves 300 for text after 10 on each side. The inset
// card is itself 300 wide and leaves 280.
constexpr double kSearchWidth = 300;
constexpr double kFeaturedWidth = 280;
constexpr double kFooterHeight = 35;

double measured(const nlohmann::json& text, double fontSize, double width) {
    const auto value = platform::Json::text(text);
    // Missing and empty text both count as no height.
    if (!value || value->empty()) return 0;
    return platform::TextMeasurer::sizeOfText(*value, platform::Font::systemFontOfSize(fontSize),
                                              {width, 0})
        .height;
}

std::string greatTopicCellTextOf(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

}  // namespace

double ZoneGreatTopicCell::heightForTopic(const ZoneTopic& topic, HeightForm form) {
    const bool search = form == HeightForm::Search;
    const double width = search ? kSearchWidth : kFeaturedWidth;
    double height = measured(topic.topicTitle(), kTitleFontSize, width) + 10;
    // The gap depends on the value being a string, not on its length: an empty title still adds
    // 10, a null one does not.
    if (topic.topicTitle().is_string()) height += 10;
    height += 25;
    if (search || !greatTopicCellTextOf(topic.topicIcon()).empty()) height += kPictureHeight;
    height += measured(topic.content(), kTextFontSize, width);
    if (search) height += 10;
    if (topic.content().is_string()) height += 10;
    // The 45 equals the footer's 35 plus the 10 by which layoutSubviews keeps the body shorter
    // than the cell. A title of 20 and text of 40 give 347.5 in the search form, and 160 in the
    // featured form without an icon.
    return height + 45;
}

ZoneGreatTopicCell::ZoneGreatTopicCell(platform::TableViewCellStyle style,
                                       std::string reuseIdentifier, int type)
    : TemplateCell(style, std::move(reuseIdentifier)),
      type_(type),
      bodyView_(std::make_shared<platform::View>(platform::Rect{0, 0, 320, 100})),
      background_(std::make_shared<platform::ImageView>(platform::Rect{0, 0, 320, 100})),
      topicTitleLabel_(std::make_shared<platform::Label>(platform::Rect{10, 10, 300, 0})),
      timeLabel_(std::make_shared<platform::Label>(platform::Rect{10, 0, 100, 15})),
      categoryLabel_(std::make_shared<platform::Label>(platform::Rect{110, 0, 150, 15})),
      topicImageView_(std::make_shared<platform::ImageView>(platform::Rect{10, 0, 300, 168.75})),
      pureTextLabel_(std::make_shared<platform::Label>(platform::Rect{10, 0, 300, 0})),
      footerView_(std::make_shared<platform::View>(platform::Rect{0, 0, 320, kFooterHeight})),
      readAllLabel_(std::make_shared<platform::Label>(platform::Rect{10, 0.5, 300, 34.5})) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    contentView()->addSubview(bodyView_);
    // The image may be missing, so it is tested before use. The caps of 10 keep its edges
    // unstretched when the card grows.
    if (auto image = platform::Image::imageNamed(type == 1 ? "list_great_normal" : "list_bg"))
        background_->setImage(image->stretchableImageWithLeftCapWidth(10, 10));
    background_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                     platform::autoresizing::FlexibleHeight);
    // Added before the other views so that it lies behind them.
    bodyView_->addSubview(background_);
    topicTitleLabel_->setFont(platform::Font::systemFontOfSize(kTitleFontSize));
    // Zero means any number of lines; the label has to wrap because its height is measured for
    // wrapped text.
    topicTitleLabel_->setNumberOfLines(0);
    timeLabel_->setFont(platform::Font::systemFontOfSize(12));
    timeLabel_->setTextColor(platform::Color::grayColor());
    categoryLabel_->setFont(platform::Font::systemFontOfSize(12));
    categoryLabel_->setTextColor(platform::Color::colorWithRed(0.012, 0.663, 0.957));
    topicImageView_->setBackgroundColor(platform::Color::colorWithWhite(0.9));
    topicImageView_->setContentMode(platform::ContentMode::Center);
    // Centre mode draws a picture at its own size, so without clipping a large one would cover the
    // texts around it.
    topicImageView_->setClipsToBounds(true);
    pureTextLabel_->setFont(platform::Font::systemFontOfSize(kTextFontSize));
    pureTextLabel_->setTextColor(platform::Color::grayColor());
    pureTextLabel_->setNumberOfLines(0);
    // The line takes the top 0.5 of the footer, and the label below it the other 34.5 of the 35.
    auto dotted = std::make_shared<platform::ImageView>(platform::Rect{0, 0, 320, 0.5});
    dotted->setImage(platform::Image::imageNamed("tag_dotted_line"));
    dotted->setAutoresizingMask(platform::autoresizing::FlexibleWidth);
    readAllLabel_->setText(kReadAllText);
    readAllLabel_->setTextAlignment(platform::TextAlignment::Right);
    readAllLabel_->setFont(platform::Font::systemFontOfSize(17));
    footerView_->addSubview(dotted);
    footerView_->addSubview(readAllLabel_);
    for (const auto& view :
         std::vector<std::shared_ptr<platform::View>>{topicTitleLabel_, timeLabel_, categoryLabel_,
                                                      topicImageView_, pureTextLabel_, footerView_})
        bodyView_->addSubview(view);
    // For other types the mark stays null, which layoutSubviews tests before placing it.
    if (type == 0) {
        featuredMark_ = std::make_shared<platform::ImageView>(platform::Rect{298, 0, 22, 22});
        featuredMark_->setImage(platform::Image::imageNamed("mine_icon_perfect"));
        bodyView_->addSubview(featuredMark_);
    }
}

platform::AttributedString ZoneGreatTopicCell::highlightString(const std::string* text,
                                                               const std::string* pattern) {
    return ZoneTopicCell::highlightString(text ? *text : "", pattern ? *pattern : "");
}

platform::Rect ZoneGreatTopicCell::setLabelBoundsWithFont(const platform::Font& font,
                                                          const std::string& text) {
    // Despite the name nothing is set here: the method only returns a size at origin zero. It
    // reads the body's current width, so the body must have its frame first.
    const double width = bodyView_->bounds().width() - 20;
    const auto size = text.empty() ? platform::Size{0, 0}
                                   : platform::TextMeasurer::sizeOfText(text, font, {width, 0});
    return {0, 0, size.width, size.height};
}

void ZoneGreatTopicCell::showPicture(const ZoneTopic& topic) {
    const std::string icon = greatTopicCellTextOf(topic.topicIcon());
    // The hidden flag also steers layoutSubviews, which gives a hidden picture no room.
    topicImageView_->setHidden(icon.empty());
    if (icon.empty()) return;
    const double width = bodyView_->bounds().width() - 20;
    // The picture is requested at 16:9 for the present body width: a body of 320 asks for 300 x
    // 168.75.
    const std::string resolution = Utility::resolutionWithWidth(width, width * 9 / 16);
    pictureAddress_ =
        KibHTTPEngine::sharedEngine()->imageUrlWithResourceId(icon, resolution).value_or("");
    // With the resolution in the key, the same picture at another width is cached separately.
    pictureKey_ = icon + resolution;
    // The filter belongs to the shared manager, so it must be set before the load starts. It
    // ignores the address it is given and holds its own copy of the key, so it does not depend on
    // this cell staying alive.
    platform::WebImageManager::sharedManager().setCacheKeyFilter(
        [key = pictureKey_](const std::string&) { return key; });
    platform::ImageView_WebCache::setImageWithURL(*topicImageView_, pictureAddress_,
                                                  platform::Image::imageNamed(kPlaceholderImage));
}

// The topic must not be null; both callers check that before they call.
void ZoneGreatTopicCell::fill(const std::shared_ptr<ZoneTopic>& topic) {
    topicTitleLabel_->setText(greatTopicCellTextOf(topic->topicTitle()));
    timeLabel_->setText(ZoneTopicCell::timeText(topic->createdTime()));
    categoryLabel_->setText(greatTopicCellTextOf(topic->topicCategory()));
    showPicture(*topic);
    pureTextLabel_->setText(greatTopicCellTextOf(topic->content()));
    // The frames depend on the new texts and on whether there is a picture, so the old layout no
    // longer fits.
    setNeedsLayout();
}

void ZoneGreatTopicCell::setCellWithTopic(const std::shared_ptr<ZoneTopic>& topic) {
    if (!topic) return;
    fill(topic);
    // fill has set the category text, but this form never shows it.
    categoryLabel_->setHidden(true);
}

void ZoneGreatTopicCell::setCellWithTopic_searchText(const std::shared_ptr<ZoneTopic>& topic,
                                                     const std::string& searchText) {
    if (!topic) return;
    fill(topic);
    const auto title = greatTopicCellTextOf(topic->topicTitle());
    const auto content = greatTopicCellTextOf(topic->content());
    // This has to follow fill, whose plain text would otherwise replace the highlighting.
    topicTitleLabel_->setAttributedText(highlightString(&title, &searchText));
    pureTextLabel_->setAttributedText(highlightString(&content, &searchText));
    // The flag is read only here, so setIsRealTopic has to be called before the card is filled.
    categoryLabel_->setHidden(!isRealTopic_);
}

void ZoneGreatTopicCell::layoutSubviews() {
    TemplateCell::layoutSubviews();
    const double inset = type_ == 1 ? 10 : 0;
    const double top = type_ == 1 ? 5 : 0;
    // The body frame comes first because every width below is taken from it. An inset card keeps 5
    // above and 5 below, a full-width one 10 below; the limit covers cells less than 10 high.
    bodyView_->setFrame(
        {inset, top, bounds().width() - 2 * inset, std::max(0.0, bounds().height() - 10)});
    const double width = bodyView_->bounds().width();
    background_->setFrame(bodyView_->bounds());
    if (featuredMark_) {
        featuredMark_->setFrame({width - 22, 0, 22, 22});
        bodyView_->bringSubviewToFront(featuredMark_.get());
    }
    double y = 10;
    // Moves y on only for a view with height, so an empty title or text leaves no double gap. In a
    // body 320 wide, a title of 20 sits at 10, the time at 40, the picture at 65, a text of 40 at
    // 243.75 and the footer at 293.75.
    const auto place = [&y](platform::View& view, platform::Rect frame) {
        view.setFrame(frame);
        if (frame.height() > 0) y += frame.height() + 10;
    };
    const auto title = setLabelBoundsWithFont(topicTitleLabel_->font(), topicTitleLabel_->text());
    place(*topicTitleLabel_, {10, y, width - 20, title.height()});
    // Set directly and before the time label, so that both share one line and y moves on only
    // once.
    categoryLabel_->setFrame({110, y, 150, 15});
    place(*timeLabel_, {10, y, 100, 15});
    if (!topicImageView_->isHidden())
        place(*topicImageView_, {10, y, width - 20, (width - 20) * 9 / 16});
    const auto text = setLabelBoundsWithFont(pureTextLabel_->font(), pureTextLabel_->text());
    place(*pureTextLabel_, {10, y, width - 20, text.height()});
    // The footer follows the text rather than the body's bottom edge, so spare height in the cell
    // shows below it.
    footerView_->setFrame({0, y, width, kFooterHeight});
}
