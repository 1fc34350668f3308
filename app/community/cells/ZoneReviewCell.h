/*
 * Declares the review row and the interface through which it reports taps. The delegate arrives
 * with each setReview call together with the index path, and both are used later when a tap comes
 * in, so a row must be filled again when its position changes. The row listens to its icon and
 * attachment block through its other two base classes and turns their events into delegate calls.
 */
#pragma once

#include <memory>
#include <string>

#include "app/community/views/ZoneAttachmentsView.h"
#include "app/composer/social/KibHeadIcon.h"
#include "app/framework/list/TemplateCell.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/WeakRef.h"

class JixTextImageView;
class ZoneDeleteLabel;
class ZoneHeadIcon;
class ZoneReview;

namespace platform {
class Label;
}

// The page behind a review row.
class ZoneReviewCellDelegate {
  public:
    virtual ~ZoneReviewCellDelegate() = default;
    // Gates the delete callback: a delegate has to return true here as well as override the
    // callback, or a tap on the label only animates.
    virtual bool respondsToDelete() const { return false; }
    // The index is always 0: a review has one attachment.
    virtual void reviewCellClickedAttachmentAtIndex(long long index, platform::IndexPath path) = 0;
    virtual void reviewCellHeadIconClickedAtIndexPath(platform::IndexPath path) = 0;
    virtual void reviewCellDeleteButtonClickedAtIndexPath(platform::IndexPath path) {}
};

// One review of a topic with its floor number ("%@楼"), its text, its one attachment and, for
// the user's own reviews, "删除".
class ZoneReviewCell : public TemplateCell,
                       public ZoneAttachmentsViewDelegate,
                       public KibHeadIconDelegate {
  public:
    static constexpr const char* kDeleteText = "删除";

    ZoneReviewCell(platform::TableViewCellStyle style, std::string reuseIdentifier);

    void setReview(const std::shared_ptr<ZoneReview>& review, platform::IndexPath path,
                   platform::WeakRef<ZoneReviewCellDelegate> delegate);
    void layoutSubviews() override;
    void headIconClicked() override;
    void attachmentsViewClickedAtIndex(long long index) override;
    void deleteLabelClicked();

    const std::shared_ptr<platform::View>& line() const { return line_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& floorLabel() const { return floorLabel_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<ZoneDeleteLabel>& delLabel() const { return delLabel_; }
    // Null until a review has been set, and also when the generator returned no view for it.
    const std::shared_ptr<JixTextImageView>& textView() const { return textView_; }
    const std::shared_ptr<ZoneAttachmentsView>& attachmentsView() const { return attachmentsView_; }

  private:
    // Weak, so the row doesn't keep its page alive; once the page has gone, taps are dropped.
    platform::WeakRef<ZoneReviewCellDelegate> delegate_;
    platform::IndexPath indexPath_;
    std::shared_ptr<platform::View> line_;
    std::shared_ptr<ZoneHeadIcon> headIcon_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> floorLabel_;
    // The one subview not made in the constructor, since setReview replaces it for each review.
    std::shared_ptr<JixTextImageView> textView_;
    std::shared_ptr<ZoneAttachmentsView> attachmentsView_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<ZoneDeleteLabel> delLabel_;
};
