#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/framework/list/TemplateCell.h"

class JixTextImageView;

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// One message of a class page: a card with the sender line, the time line and the rich text
// of the content, cut to its first 200 units.
class KibAnnounceTopicCell : public TemplateCell {
  public:
    static constexpr const char* kIdentifier = "TopicCell";
    static constexpr std::size_t kShownUnits = 200;
    static constexpr double kTextWidth = 280;
    static constexpr double kFontSize = 15;

    KibAnnounceTopicCell(platform::TableViewCellStyle style, std::string reuseIdentifier);

    void setTopicName(const std::string& name, const std::string& content, const std::string& time,
                      bool isRead);
    void layoutSubviews() override;

    // The content as the card shows it: whole up to 200 UTF-16 units, else its first 200 and
    // "..."; a pair that the cut would split is left out whole.
    static std::string shownContent(std::string_view content);
    // From the whole content, not the cut one.
    static double heightForContent(std::string_view content);

    const std::shared_ptr<platform::ImageView>& bodyView() const { return bodyView_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<JixTextImageView>& textView() const { return textView_; }

  private:
    std::shared_ptr<platform::ImageView> bodyView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<JixTextImageView> textView_;
};
