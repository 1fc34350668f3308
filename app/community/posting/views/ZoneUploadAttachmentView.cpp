/*
 * Shows one attachment as an icon with two lines of text, and plays it or reports it when touched.
 * setAttachment stores the data and redraws through updateDetailLabel. isVoiceClip decides both
 * the look and the effect of a tap: a clip goes to the shared voice recorder with this row as
 * listener, while other attachments go to the delegate. When playing ends, the recorder's callback
 * restores the idle icon.
 */
#include "app/community/posting/views/ZoneUploadAttachmentView.h"

#include "app/composer/JixVoiceRecorder.h"
#include "app/composer/model/CreatedAttachment.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

// Turns a value without text into an empty string, which isVoiceClip relies on to tell that a
// length is absent.
std::string textOf(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

// "长度：" and the clip's whole seconds, then a double-quote mark.
std::string lengthText(const std::string& milliseconds) {
    // Whole seconds, rounded down: "12900" gives 12 and "900" gives 0. Text that does not start
    // with a number also gives 0.
    const long long seconds = std::atoll(milliseconds.c_str()) / 1000;
    return "长度：" + std::to_string(seconds) + "\"";
}

}  // namespace

ZoneUploadAttachmentView::ZoneUploadAttachmentView(const platform::Rect& frame) : View(frame) {
    const double width = frame.size.width;
    setBackgroundColor(platform::Color::colorWithWhite(0.941));
    iconImgView_ = std::make_shared<platform::ImageView>(platform::Rect{8, 8, 39, 39});
    addSubview(iconImgView_);
    titleLabel_ =
        std::make_shared<platform::Label>(platform::Rect{55, 0, width - 55, kTitleHeight});
    titleLabel_->setFont(platform::Font::systemFontOfSize(14));
    titleLabel_->setTextColor(platform::Color::colorWithWhite(0.196));
    // Zero means no limit on lines, so a long name wraps within the label's height.
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setLineBreakMode(platform::LineBreakMode::ByWordWrapping);
    addSubview(titleLabel_);
    detailLabel_ = std::make_shared<platform::Label>(platform::Rect{55, 33, width - 55, 13});
    detailLabel_->setFont(platform::Font::systemFontOfSize(13));
    detailLabel_->setTextColor(platform::Color::colorWithWhite(0.467));
    addSubview(detailLabel_);
    addGestureRecognizer(std::make_shared<platform::LongPressGestureRecognizer>(
        this, &ZoneUploadAttachmentView::longPressed));
    addGestureRecognizer(
        std::make_shared<platform::TapGestureRecognizer>(this, &ZoneUploadAttachmentView::tapped));
}

// A row that goes away while the player still talks to it leaves the player no listener.
ZoneUploadAttachmentView::~ZoneUploadAttachmentView() {
    // Asks for an existing recorder so that destroying a row does not create one. The listener
    // check keeps this row from cutting off another that has started playing since.
    if (auto recorder = JixVoiceRecorder::existingInstance();
        recorder && recorder->listenerIs(this))
        recorder->setDelegate(nullptr);
}

void ZoneUploadAttachmentView::setAttachment(
    std::shared_ptr<CreatedAttachment> attachment, long long index,
    platform::WeakRef<ZoneUploadAttachmentViewDelegate> delegate) {
    // All three are stored before the redraw, which reads attachment_.
    attachment_ = std::move(attachment);
    index_ = index;
    delegate_ = std::move(delegate);
    updateDetailLabel();
}

// Recorded clips and audio files share the type "audio"; a non-empty desc, holding the length in
// milliseconds, marks the clip.
bool ZoneUploadAttachmentView::isVoiceClip() const {
    return attachment_ && textOf(attachment_->attachmentType()) == "audio" &&
           !textOf(attachment_->desc()).empty();
}

// Reads attachment_ without a check, so call it only when one is set.
void ZoneUploadAttachmentView::showFile(const char* icon) {
    iconImgView_->setImage(platform::Image::imageNamed(icon));
    titleLabel_->setText(textOf(attachment_->fileName()));
    detailLabel_->setText("大小：" + textOf(attachment_->fileSize()));
}

void ZoneUploadAttachmentView::updateDetailLabel() {
    // Without an attachment the row keeps what it last showed.
    if (!attachment_) return;
    const auto type = textOf(attachment_->attachmentType());
    // Tested before the plain "audio" branch, which would otherwise catch clips too and show a
    // file name and size.
    if (isVoiceClip()) {
        iconImgView_->setImage(platform::Image::imageNamed(kVoiceIcon));
        titleLabel_->setText(kVoiceTitle);
        detailLabel_->setText(lengthText(textOf(attachment_->desc())));
    } else if (type == "audio") {
        showFile("attachment_audio");
    } else if (type == "video" || type == "video_dax") {
        showFile("attachment_video");
    } else if (type == "doc") {
        showFile("attachment_doc");
    }
    // Puts the title back to its fixed height after the text has changed.
    auto box = titleLabel_->frame();
    box.size.height = kTitleHeight;
    titleLabel_->setFrame(box);
}

void ZoneUploadAttachmentView::tapped() {
    if (!attachment_) return;
    // A clip is handled entirely here, and its tap is not reported to the delegate.
    if (isVoiceClip()) {
        auto recorder = JixVoiceRecorder::sharedInstence();
        recorder->playVoiceWithVoicePath(textOf(attachment_->attachmentPath()),
                                         platform::WeakRef<JixVoiceRecorderDelegate>(this));
        // Asked after the play call, so the icon shows what the recorder is really doing: if
        // nothing is playing, it stays idle.
        iconImgView_->setImage(
            platform::Image::imageNamed(recorder->isPlaying() ? kVoicePlayingIcon : kVoiceIcon));
        return;
    }
    if (auto delegate = delegate_.lock())
        delegate->uploadAttachmentViewClickedAtIndex(attachment_->index());
}

void ZoneUploadAttachmentView::longPressed(platform::GestureRecognizer& recognizer) {
    // A long press passes through several states; acting on the first alone gives one report per
    // press.
    if (recognizer.state() != platform::GestureRecognizerState::Began || !attachment_) return;
    if (auto delegate = delegate_.lock())
        delegate->uploadAttachmentViewLongPressedAtIndex(attachment_->index());
}

void ZoneUploadAttachmentView::voicePlayerDidFinishPlaying() {
    iconImgView_->setImage(platform::Image::imageNamed(kVoiceIcon));
}
