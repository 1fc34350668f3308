#pragma once

#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

class KibAttachment;

// The owner of a picture of the attachments grid.
class ZoneAttachmentImgViewDelegate {
  public:
    virtual ~ZoneAttachmentImgViewDelegate() = default;
    virtual void attachmentImgViewClickedAtIndex(long long index) = 0;
};

// One picture of a topic's or review's grid, loaded at its display size in pixels and cached
// under its resource id and that resolution (its signed address changes with every expiry).
class ZoneAttachmentImgView : public platform::View {
  public:
    static constexpr const char* kPlaceholderImage = "rev_default_circle";

    explicit ZoneAttachmentImgView(const platform::Rect& frame);

    long long index() const { return index_; }
    void setIndex(long long index) { index_ = index; }
    void setDelegate(platform::WeakRef<ZoneAttachmentImgViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    // The picture at the frame less 6, asked at the frame's size, no placeholder; none empties
    // the view (hidden, no owner, index -1).
    void setFrame_attachment(const platform::Rect& frame,
                             const std::shared_ptr<KibAttachment>& attachment);
    // The picture inset 2 on every side, asked at the thumbnail size given.
    void setMultipleModeFrame(const platform::Rect& frame,
                              const std::shared_ptr<KibAttachment>& attachment, double width,
                              double height);
    void handleSingleTap();

    const std::shared_ptr<platform::ImageView>& imgView() const { return imgView_; }
    // The address and the cache key of the last load.
    const std::string& loadedAddress() const { return address_; }
    const std::string& cacheKey() const { return key_; }

  private:
    void clear(const platform::Rect& frame);
    void load(const KibAttachment& attachment, platform::Size size, bool placeholder);

    platform::WeakRef<ZoneAttachmentImgViewDelegate> delegate_;
    long long index_ = -1;
    std::shared_ptr<platform::ImageView> imgView_;
    std::string address_;
    std::string key_;
};
