#pragma once

#include <memory>
#include <vector>

#include "app/community/views/ZoneAttachmentImgView.h"
#include "app/community/views/ZoneAttachmentView.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

class KibAttachment;

// The owner of an attachments block.
class ZoneAttachmentsViewDelegate {
  public:
    virtual ~ZoneAttachmentsViewDelegate() = default;
    // The position of the tapped picture or row in the list given to the block.
    virtual void attachmentsViewClickedAtIndex(long long index) = 0;
};

// The attachments of a topic or review: its pictures in a grid of 100-point squares, three to a
// row, and a 55-point row for each other attachment below it. Its height is exactly what the
// row heights count for attachments: ⌈pictures / 3⌉ × 100 + 55 × rows. Picture and row views
// are made only when a fill needs more than before, and hidden, not removed, when it needs
// fewer.
class ZoneAttachmentsView : public platform::View,
                            public ZoneAttachmentViewDelegate,
                            public ZoneAttachmentImgViewDelegate {
  public:
    static constexpr double kSquare = 100;
    static constexpr double kRowHeight = 55;
    static constexpr double kGridWidth = 300;
    static constexpr std::size_t kPerRow = 3;

    explicit ZoneAttachmentsView(const platform::Rect& frame);

    void setAttachments(const std::vector<std::shared_ptr<KibAttachment>>& attachments,
                        platform::WeakRef<ZoneAttachmentsViewDelegate> delegate);

    const std::shared_ptr<platform::View>& allImgView() const { return allImgView_; }
    const std::shared_ptr<platform::View>& allAttachmentView() const { return allAttachmentView_; }
    const std::vector<std::shared_ptr<ZoneAttachmentImgView>>& attachmentImgViews() const {
        return attachmentImgViews_;
    }
    const std::vector<std::shared_ptr<ZoneAttachmentView>>& attachmentViews() const {
        return attachmentViews_;
    }

    bool respondsTo(ZoneAttachmentViewDelegate::Operation operation) const override;
    void attachmentViewClickedAtIndex(long long index) override;
    void attachmentImgViewClickedAtIndex(long long index) override;

  private:
    std::shared_ptr<ZoneAttachmentImgView> pictureAt(std::size_t position);
    std::shared_ptr<ZoneAttachmentView> rowAt(std::size_t position);

    platform::WeakRef<ZoneAttachmentsViewDelegate> delegate_;
    std::shared_ptr<platform::View> allImgView_;
    std::shared_ptr<platform::View> allAttachmentView_;
    std::vector<std::shared_ptr<ZoneAttachmentImgView>> attachmentImgViews_;
    std::vector<std::shared_ptr<ZoneAttachmentView>> attachmentViews_;
};
