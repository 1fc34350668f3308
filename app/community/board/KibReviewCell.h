#pragma once

#include <memory>
#include <string>

#include "app/community/board/KibTopicCellDelegate.h"
#include "app/composer/attachments/KibAttachmentsView.h"
#include "app/composer/social/KibHeadIcon.h"
#include "app/framework/list/TemplateCell.h"
#include "platform/ui/WeakRef.h"

class JixTextImageView;
class KibReview;

namespace platform {
class Label;
}

// One review of a class topic: a separator above every row but the first, the author's avatar,
// name and time, the whole text and the one attachment. The row only reports taps.
class KibReviewCell : public TemplateCell,
                      public KibAttachmentsViewDelegate,
                      public KibHeadIconDelegate {
  public:
    KibReviewCell(platform::TableViewCellStyle style, std::string reuseIdentifier);

    void setReview(const std::shared_ptr<KibReview>& review, platform::IndexPath path,
                   platform::WeakRef<KibReviewCellDelegate> delegate);
    void layoutSubviews() override;

    platform::IndexPath indexPath() const { return indexPath_; }
    const std::shared_ptr<platform::View>& line() const { return line_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<JixTextImageView>& textView() const { return textView_; }
    const std::shared_ptr<KibAttachmentsView>& attachmentsView() const { return attachmentsView_; }

    void attachmentsViewClickedAtIndex(long long index) override;
    void headIconClicked() override;

  private:
    bool answers(KibReviewCellDelegate::Operation operation) const;

    platform::WeakRef<KibReviewCellDelegate> delegate_;
    platform::IndexPath indexPath_;
    std::shared_ptr<platform::View> cardView_;
    std::shared_ptr<platform::View> line_;
    std::shared_ptr<KibHeadIcon> headIcon_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<JixTextImageView> textView_;
    std::shared_ptr<KibAttachmentsView> attachmentsView_;
};
