/*
 * Declares the attachment row, its fixed measures and the delegate for its taps and long presses.
 * The row is also a listener of the voice recorder, so it can change its icon when a clip ends. It
 * owns its icon and labels, shares the attachment and holds the delegate weakly.
 */
#pragma once

#include <memory>

#include "app/composer/JixVoiceRecorderDelegate.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

class CreatedAttachment;
namespace platform {
class GestureRecognizer;
}

// The owner of one attachment row; both reports are optional.
class ZoneUploadAttachmentViewDelegate {
  public:
    virtual ~ZoneUploadAttachmentViewDelegate() = default;
    virtual void uploadAttachmentViewClickedAtIndex(long long index) {}
    virtual void uploadAttachmentViewLongPressedAtIndex(long long index) {}
};

// One row of a topic's attachment list: a recorded voice clip (which a tap plays) or a
// document (which a tap reports).
class ZoneUploadAttachmentView : public platform::View, public JixVoiceRecorderDelegate {
  public:
    // Leaves 8 points above and below the 39-point icon.
    static constexpr double kHeight = 55;
    static constexpr double kTitleHeight = 35;
    static constexpr const char* kVoiceIcon = "attachment_voice";
    static constexpr const char* kVoicePlayingIcon = "attachment_voice_playing";
    static constexpr const char* kVoiceTitle = "语音";

    explicit ZoneUploadAttachmentView(const platform::Rect& frame);
    // Withdraws this row as the recorder's listener if it still is one.
    ~ZoneUploadAttachmentView() override;

    void setAttachment(std::shared_ptr<CreatedAttachment> attachment, long long index,
                       platform::WeakRef<ZoneUploadAttachmentViewDelegate> delegate);
    // Redraws from the current attachment; call it again after changing that object's fields, as
    // the row does not watch them.
    void updateDetailLabel();

    const std::shared_ptr<CreatedAttachment>& attachment() const { return attachment_; }
    long long index() const { return index_; }
    // Changes the row's own number and nothing else. Taps and long presses report the attachment's
    // index, so that one has to be kept current as well.
    void setIndex(long long index) { index_ = index; }
    const std::shared_ptr<platform::ImageView>& iconImgView() const { return iconImgView_; }
    const std::shared_ptr<platform::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::Label>& detailLabel() const { return detailLabel_; }
    // A recorded clip: an "audio" attachment with a length.
    bool isVoiceClip() const;

    // Names the one recorder callback this row answers. A further callback overridden here has to
    // be added to this test, or the row would still deny it.
    bool respondsTo(Operation operation) const override {
        return operation == Operation::VoicePlayerDidFinishPlaying;
    }
    void voicePlayerDidFinishPlaying() override;

  private:
    void tapped();
    void longPressed(platform::GestureRecognizer& recognizer);
    void showFile(const char* icon);

    // Null until setAttachment is called; taps and long presses do nothing while it is.
    std::shared_ptr<CreatedAttachment> attachment_;
    long long index_ = 0;
    platform::WeakRef<ZoneUploadAttachmentViewDelegate> delegate_;
    std::shared_ptr<platform::ImageView> iconImgView_;
    std::shared_ptr<platform::Label> titleLabel_;
    std::shared_ptr<platform::Label> detailLabel_;
};
