#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TableViewCell.h"

class KibMessageCustom;

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// The message row of the private-message and reply lists, built in code: the class icon with
// a red unread count at its corner, the title, the text and the relative time.
class KibMessageCell : public platform::TableViewCell {
  public:
    static constexpr const char* kPlaceholder = "default_photo_class";
    static constexpr double kUnreadSide = 14;

    KibMessageCell(platform::TableViewCellStyle style, std::string reuseIdentifier);

    // No text, or a count below 1, hides the unread label.
    void setMessage_withUnreadNum(const KibMessageCustom& message,
                                  const std::optional<std::string>& unreadNum);
    void setUnreadedNum(const std::optional<std::string>& text);
    void setHighlighted(bool highlighted, bool animated) override;

    const std::shared_ptr<platform::ImageView>& iconImgView() const { return iconImgView_; }
    const std::shared_ptr<platform::Label>& unreadLabel() const { return unreadLabel_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }

  private:
    std::shared_ptr<platform::ImageView> iconImgView_;
    std::shared_ptr<platform::Label> unreadLabel_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> contentLabel_;
    std::shared_ptr<platform::Label> timeLabel_;
};
