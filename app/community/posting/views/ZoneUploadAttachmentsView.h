#pragma once

#include <memory>
#include <vector>

#include "app/community/posting/views/ZoneUploadAttachmentView.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

class CreatedAttachment;

// The owner of a posting page's attachment list.
class ZoneUploadAttachmentsViewDelegate {
  public:
    virtual ~ZoneUploadAttachmentsViewDelegate() = default;
    virtual void uploadAttachmentsViewClickedAtIndex(long long index) = 0;
    virtual void uploadAttachmentsViewLongPressedAtIndex(long long index) = 0;
};

// The documents of a topic being written, one 55-point row each in list order, and below them
// the recorded voice clip's row (index 999) while there is one. The list is as high as its rows.
class ZoneUploadAttachmentsView : public platform::View, public ZoneUploadAttachmentViewDelegate {
  public:
    static constexpr long long kVoiceIndex = 999;
    static constexpr double kRow = ZoneUploadAttachmentView::kHeight;
    static constexpr double kRelayDuration = 0.25;

    explicit ZoneUploadAttachmentsView(const platform::Rect& frame);

    void setDelegate(platform::WeakRef<ZoneUploadAttachmentsViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    void setAttachments(const std::vector<std::shared_ptr<CreatedAttachment>>& attachments);
    // Nothing for an index past the documents.
    void removeAttachmentAtIndex(long long index);
    void reloadAttachmentsFromIndex(long long index);
    void addVoiceAttachment(const std::shared_ptr<CreatedAttachment>& clip);
    void removeVoiceAttachment();

    const std::vector<std::shared_ptr<CreatedAttachment>>& attachmentsArray() const {
        return attachmentsArray_;
    }
    const std::vector<std::shared_ptr<ZoneUploadAttachmentView>>& attachmentsViewsArray() const {
        return attachmentsViewsArray_;
    }
    const std::shared_ptr<ZoneUploadAttachmentView>& voiceAttachmentView() const {
        return voiceAttachmentView_;
    }
    const std::shared_ptr<platform::View>& allAttachmentsView() const {
        return allAttachmentsView_;
    }
    bool hasVoiceAttachment() const { return hasVoiceAttachment_; }

    void uploadAttachmentViewClickedAtIndex(long long index) override;
    void uploadAttachmentViewLongPressedAtIndex(long long index) override;

  private:
    platform::Rect rowFrame(std::size_t position) const;
    void resetVoiceAttachmentViewCGPoint();
    void resetSelfFrame();

    platform::WeakRef<ZoneUploadAttachmentsViewDelegate> delegate_;
    std::vector<std::shared_ptr<CreatedAttachment>> attachmentsArray_;
    std::vector<std::shared_ptr<ZoneUploadAttachmentView>> attachmentsViewsArray_;
    std::shared_ptr<ZoneUploadAttachmentView> voiceAttachmentView_;
    std::shared_ptr<platform::View> allAttachmentsView_;
    bool hasVoiceAttachment_ = false;
};
