#pragma once

#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

class KibAttachment;

// The owner of an attachment thumbnail.
class KibAttachmentImgViewDelegate {
  public:
    virtual ~KibAttachmentImgViewDelegate() = default;
    // The picture's position in the owner's whole attachment list.
    virtual void attachmentImgViewClickedAtIndex(long long index) {}
};

// One picture attachment as a thumbnail. Its signed address changes with its expiry, so it is
// cached under the resource id and the pixel resolution, which stay.
class KibAttachmentImgView : public platform::View {
  public:
    explicit KibAttachmentImgView(const platform::Rect& frame);

    long long index() const { return index_; }
    void setIndex(long long index) { index_ = index; }
    void setDelegate(platform::WeakRef<KibAttachmentImgViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    // Places the thumbnail and loads the picture; none empties it (index -1, no owner).
    void setFrame_attachment(const platform::Rect& frame,
                             const std::shared_ptr<KibAttachment>& attachment);
    const std::shared_ptr<platform::ImageView>& imgView() const { return imgView_; }

  private:
    void tapped();

    platform::WeakRef<KibAttachmentImgViewDelegate> delegate_;
    long long index_ = -1;
    std::shared_ptr<platform::ImageView> imgView_;
};
