#pragma once

#include <memory>
#include <string>

#include "app/framework/list/TemplateCell.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/Rect.h"

class ZoneTopic;

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// A featured topic as a card: title, time, category, picture, the text as plain text and
// "阅读全文>". Type 1 is the featured list's inset card, type 0 the full-width card of search
// results with the featured mark. The card has no buttons: the list handles the row tap.
class ZoneGreatTopicCell : public TemplateCell {
  public:
    static constexpr const char* kReuseIdentifier = "greatTopicCell";
    static constexpr const char* kReadAllText = "阅读全文>";
    static constexpr const char* kPlaceholderImage = "rev_default_circle";
    static constexpr double kPictureHeight = 177.5;
    static constexpr double kTitleFontSize = 17;
    static constexpr double kTextFontSize = 15;

    // The two lists measure their cards differently: the search always counts the picture and
    // 10 below the text, at 300 points; the featured list counts the picture only with a
    // topicIcon, at 280 points.
    enum class HeightForm { Search, Featured };
    static double heightForTopic(const ZoneTopic& topic, HeightForm form);

    ZoneGreatTopicCell(platform::TableViewCellStyle style, std::string reuseIdentifier, int type);

    void setIsRealTopic(bool real) { isRealTopic_ = real; }
    bool isRealTopic() const { return isRealTopic_; }
    void setCellWithTopic(const std::shared_ptr<ZoneTopic>& topic);
    void setCellWithTopic_searchText(const std::shared_ptr<ZoneTopic>& topic,
                                     const std::string& searchText);
    // An absent text or pattern reads as empty.
    static platform::AttributedString highlightString(const std::string* text,
                                                      const std::string* pattern);
    platform::Rect setLabelBoundsWithFont(const platform::Font& font, const std::string& text);
    void layoutSubviews() override;

    int type() const { return type_; }
    const std::shared_ptr<platform::View>& bodyView() const { return bodyView_; }
    const std::shared_ptr<platform::Label>& topicTitleLabel() const { return topicTitleLabel_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::Label>& categoryLabel() const { return categoryLabel_; }
    const std::shared_ptr<platform::ImageView>& topicImageView() const { return topicImageView_; }
    const std::shared_ptr<platform::Label>& pureTextLabel() const { return pureTextLabel_; }
    // The picture's address and cache key of the last fill.
    const std::string& pictureAddress() const { return pictureAddress_; }
    const std::string& pictureKey() const { return pictureKey_; }

  private:
    void fill(const std::shared_ptr<ZoneTopic>& topic);
    void showPicture(const ZoneTopic& topic);

    int type_;
    bool isRealTopic_ = false;
    std::shared_ptr<platform::View> bodyView_;
    std::shared_ptr<platform::ImageView> background_;
    std::shared_ptr<platform::ImageView> featuredMark_;
    std::shared_ptr<platform::Label> topicTitleLabel_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<platform::Label> categoryLabel_;
    std::shared_ptr<platform::ImageView> topicImageView_;
    std::shared_ptr<platform::Label> pureTextLabel_;
    std::shared_ptr<platform::View> footerView_;
    std::shared_ptr<platform::Label> readAllLabel_;
    std::string pictureAddress_;
    std::string pictureKey_;
};
