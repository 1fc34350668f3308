#pragma once

#include <memory>
#include <string>

#include "app/composer/JixVoiceRecorderDelegate.h"
#include "app/gateway/OrvHTTPRequest.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

class KibAttachment;

namespace platform {
class GestureRecognizer;
}

// The owner of an attachment row.
class ZoneAttachmentViewDelegate {
  public:
    enum class Operation { ClickedAtIndex, LongPressedAtIndex };
    virtual ~ZoneAttachmentViewDelegate() = default;
    virtual bool respondsTo(Operation operation) const { return false; }
    virtual void attachmentViewClickedAtIndex(long long index) {}
    virtual void attachmentViewLongPressedAtIndex(long long index) {}
};

// One voice clip, document or video of a topic as a 55-point row. It plays voice clips in
// place through the one shared player (a second tap stops the clip, and the stop counts as an
// end), downloads files into the user's store, keeps the counts the row shows, and reports the
// plays of clips that were already stored; everything else goes to the owner.
class ZoneAttachmentView : public platform::View, public JixVoiceRecorderDelegate {
  public:
    static constexpr double kHeight = 55;
    static constexpr const char* kVoiceImage = "attachment_voice";
    static constexpr const char* kVoicePlayingImage = "attachment_voice_playing";
    static constexpr const char* kDownloadedImage = "attachment_isExist";

    explicit ZoneAttachmentView(const platform::Rect& frame);
    ~ZoneAttachmentView() override;

    // None hides the row and drops what it held.
    void setAttachment(std::shared_ptr<KibAttachment> attachment, long long index,
                       platform::WeakRef<ZoneAttachmentViewDelegate> delegate);
    void updateDetailLabel();
    void handleSingleTap();
    void handleLongPress(platform::GestureRecognizer& recognizer);
    void clickedAttachment();
    void playVoiceWithPath(const std::string& path);
    void requestAttachmentClick(const std::string& resourceId);

    bool respondsTo(JixVoiceRecorderDelegate::Operation operation) const override;
    void voicePlayerDidFinishPlaying() override;

    // A voice clip with a length in milliseconds above 0.
    static bool playsInPlace(const KibAttachment& attachment);

    const std::shared_ptr<KibAttachment>& attachment() const { return attachment_; }
    long long index() const { return index_; }
    bool isAudioNewDownload() const { return isAudioNewDownload_; }
    const std::shared_ptr<platform::ImageView>& iconImgView() const { return iconImgView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& detailLabel() const { return detailLabel_; }
    const std::shared_ptr<platform::ImageView>& downloadedImgView() const {
        return downloadedImgView_;
    }

  private:
    void download(bool countsHere);
    void setTitleHeight(double height);

    std::shared_ptr<KibAttachment> attachment_;
    long long index_ = 0;
    platform::WeakRef<ZoneAttachmentViewDelegate> delegate_;
    std::shared_ptr<platform::ImageView> iconImgView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> detailLabel_;
    std::shared_ptr<platform::ImageView> downloadedImgView_;
    std::shared_ptr<OrvHTTPRequest> attachmentClickRequest_;
    bool isAudioNewDownload_ = false;
};
