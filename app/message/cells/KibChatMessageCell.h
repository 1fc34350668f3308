#pragma once

#include <memory>
#include <string>

#include "app/framework/list/TemplateCell.h"
#include "platform/ui/Size.h"

class KibMessageCustom;

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// One private message as a speech bubble under its time, beside the sender's avatar, on the
// 320-point layout of the older pages.
class KibChatMessageCell : public TemplateCell {
  public:
    static constexpr const char* kIdentifier = "adminMessageTableCell";
    static constexpr const char* kAvatarPlaceholder = "default_photo_man";

    KibChatMessageCell(platform::TableViewCellStyle style, std::string reuseIdentifier);

    void setMessage(const KibMessageCustom& message);
    void layoutSubviews() override;

    // The content's size in the 15-point font within 200 × 1000, wrapped by characters.
    static platform::Size contentSize(const std::string& content);
    // max(C.height + 10, 40) for the bubble.
    static double bubbleHeight(const std::string& content);
    // The bubble and 40 + 10 more.
    static double rowHeight(const std::string& content);

    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<platform::ImageView>& backgroundImageView() const {
        return backgroundImageView_;
    }
    const std::shared_ptr<platform::Label>& contentLabel() const { return contentLabel_; }

  private:
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<platform::ImageView> iconImageView_;
    std::shared_ptr<platform::ImageView> backgroundImageView_;
    std::shared_ptr<platform::Label> contentLabel_;
};
