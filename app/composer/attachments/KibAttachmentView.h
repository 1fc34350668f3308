#pragma once

#include <memory>
#include <string>

#include "app/composer/JixVoiceRecorderDelegate.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

class KibAttachment;

namespace platform {
class GestureRecognizer;
}

// The owner of an attachment row.
class KibAttachmentViewDelegate {
  public:
    virtual ~KibAttachmentViewDelegate() = default;
    // With the attachment's position in the owner's whole list.
    virtual void attachmentViewClickedAtIndex(long long index) {}
    // Once, as the press begins.
    virtual void attachmentViewLongPressedAtIndex(long long index) {}
};

// One non-picture attachment as a 55-point row: its icon, name, a voice clip's length and
// download count, and a mark for a file on the device. A tap downloads the file when needed
// (through the user's file store, which also reports the click), then plays a voice clip through
// the shared voice player or hands any other file to the owner. Only one row plays at a time:
// the player tells the row it replaces that its clip is over.
class KibAttachmentView : public platform::View, public JixVoiceRecorderDelegate {
  public:
    static constexpr double kHeight = 55;
    static constexpr const char* kVoiceImage = "attachment_voice";
    static constexpr const char* kVoicePlayingImage = "attachment_voice_playing";
    static constexpr const char* kDownloadedImage = "attachment_isExist";
    static constexpr const char* kDocImage = "attachment_doc";
    static constexpr const char* kVoiceTitle = "语音";

    explicit KibAttachmentView(const platform::Rect& frame);
    // The player forgets a row that goes away while it is the listener.
    ~KibAttachmentView() override;

    // None hides the row and drops what it held.
    void setAttachment(std::shared_ptr<KibAttachment> attachment, long long index,
                       platform::WeakRef<KibAttachmentViewDelegate> delegate);
    const std::shared_ptr<KibAttachment>& attachment() const { return attachment_; }
    long long index() const { return index_; }
    // The file's place on the device, then the owner told; a voice clip is played instead.
    void clickedAttachment();
    // Plays the clip with this row as the player's listener; asked again while it plays, stops.
    void playVoiceWithPath(const std::string& path);

    bool respondsTo(Operation operation) const override;
    void voicePlayerDidFinishPlaying() override;

    // "attachment_" and the kind, for kinds made of letters, digits and "_"; anything else is
    // shown as a document.
    static std::string iconNameForType(const std::string& type);
    // A voice clip: an "audio" attachment with a desc.
    static bool isVoiceRow(const KibAttachment& attachment);

    const std::shared_ptr<platform::ImageView>& iconImgView() const { return icon_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return title_; }
    const std::shared_ptr<platform::Label>& detailLabel() const { return detail_; }
    const std::shared_ptr<platform::ImageView>& downloadedImgView() const { return downloaded_; }

  private:
    void tapped();
    void longPressed(platform::GestureRecognizer& recognizer);
    void showVoice(const KibAttachment& attachment);
    void showFile(const KibAttachment& attachment);

    std::shared_ptr<KibAttachment> attachment_;
    long long index_ = 0;
    platform::WeakRef<KibAttachmentViewDelegate> delegate_;
    std::shared_ptr<platform::ImageView> icon_;
    std::shared_ptr<platform::Label> title_;
    std::shared_ptr<platform::Label> detail_;
    std::shared_ptr<platform::ImageView> downloaded_;
};
