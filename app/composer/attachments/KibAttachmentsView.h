#pragma once

#include <memory>
#include <vector>

#include "app/composer/attachments/KibAttachmentImgView.h"
#include "app/composer/attachments/KibAttachmentView.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

class KibAttachment;

// The owner of an attachments view.
class KibAttachmentsViewDelegate {
  public:
    virtual ~KibAttachmentsViewDelegate() = default;
    // A tapped thumbnail, or a tapped row that is no playable voice clip: its position in the
    // list given to setAttachments.
    virtual void attachmentsViewClickedAtIndex(long long index) {}
};

// One owner's attachments: its pictures as thumbnails (one large one by its ratio, or squares of
// 80 three to a row) above one 55-point row per other attachment. Thumbnails and rows are made
// as needed and reused from one fill to the next, never destroyed; the view takes the height of
// what it shows.
class KibAttachmentsView : public platform::View,
                           public KibAttachmentViewDelegate,
                           public KibAttachmentImgViewDelegate {
  public:
    static constexpr double kSquare = 80;
    static constexpr double kSinglePicture = 150;
    static constexpr std::size_t kPerRow = 3;

    explicit KibAttachmentsView(const platform::Rect& frame);

    void setAttachments(const std::vector<std::shared_ptr<KibAttachment>>& attachments,
                        platform::WeakRef<KibAttachmentsViewDelegate> delegate);

    const std::shared_ptr<platform::View>& allImgView() const { return allImgView_; }
    const std::shared_ptr<platform::View>& allAttachmentView() const { return allAttachmentView_; }
    const std::vector<std::shared_ptr<KibAttachmentImgView>>& attachmentImgViews() const {
        return imgViews_;
    }
    const std::vector<std::shared_ptr<KibAttachmentView>>& attachmentViews() const { return rows_; }
    // The box of a single picture of that height / width ratio.
    static platform::Size singlePictureBox(double ratio);

    void attachmentViewClickedAtIndex(long long index) override;
    void attachmentImgViewClickedAtIndex(long long index) override;

  private:
    std::shared_ptr<KibAttachmentImgView> thumbnailAt(std::size_t k);
    std::shared_ptr<KibAttachmentView> rowAt(std::size_t i);
    platform::Rect layOutPictures(const std::vector<std::shared_ptr<KibAttachment>>& pictures);

    platform::WeakRef<KibAttachmentsViewDelegate> delegate_;
    std::shared_ptr<platform::View> allImgView_;
    std::shared_ptr<platform::View> allAttachmentView_;
    std::vector<std::shared_ptr<KibAttachmentImgView>> imgViews_;
    std::vector<std::shared_ptr<KibAttachmentView>> rows_;
};
