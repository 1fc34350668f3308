#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/community/board/KibTopicCellDelegate.h"
#include "app/composer/attachments/KibAttachmentsView.h"
#include "app/composer/social/KibHeadIcon.h"
#include "app/composer/social/KibSocialView.h"
#include "app/framework/list/TemplateCell.h"
#include "platform/ui/WeakRef.h"

class JixTextImageView;
class KibTopic;
class KibUser;

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// One topic of a class board on a white card: the author's avatar, name (with the role name of
// anyone but a trainee) and time, the text (cut for a list, whole on the detail page), the
// attachments and the praise and comment bar. The row only reports taps.
class KibTopicCell : public TemplateCell,
                     public KibSocialViewDelegate,
                     public KibAttachmentsViewDelegate,
                     public KibHeadIconDelegate {
  public:
    static constexpr const char* kCardImage = "list_bg";
    static constexpr double kCardGap = 10;
    static constexpr double kTextTop = 60;

    KibTopicCell(platform::TableViewCellStyle style, std::string reuseIdentifier);

    void setDelegate(platform::WeakRef<KibTopicCellDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    void setTopic(const std::shared_ptr<KibTopic>& topic, platform::IndexPath path, bool showPart);
    void setIsVoted(bool voted);
    void layoutSubviews() override;

    // "name" for a trainee ("04") or anyone without a role name, else "name（role name）".
    static std::string nameText(const std::shared_ptr<KibUser>& creator);
    // Milliseconds since 1970 as "MM-dd HH:mm".
    static std::string timeText(const nlohmann::json& createdTime);

    platform::IndexPath indexPath() const { return indexPath_; }
    const std::shared_ptr<KibHeadIcon>& headIcon() const { return headIcon_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<JixTextImageView>& textView() const { return textView_; }
    const std::shared_ptr<KibAttachmentsView>& attachmentsView() const { return attachmentsView_; }
    const std::shared_ptr<KibSocialView>& footerView() const { return footerView_; }

    void socialViewClickedAtIndex(long long index) override;
    void attachmentsViewClickedAtIndex(long long index) override;
    void headIconClicked() override;

  private:
    bool answers(KibTopicCellDelegate::Operation operation) const;

    platform::WeakRef<KibTopicCellDelegate> delegate_;
    platform::IndexPath indexPath_;
    std::shared_ptr<platform::View> cardView_;
    std::shared_ptr<platform::ImageView> cardImageView_;
    std::shared_ptr<KibHeadIcon> headIcon_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<JixTextImageView> textView_;
    std::shared_ptr<KibAttachmentsView> attachmentsView_;
    std::shared_ptr<KibSocialView> footerView_;
};
