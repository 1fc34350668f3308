/*
 * Shows a voice clip, file or video as a row and decides what a tap on it does. A tap either goes
 * straight to clickedAttachment or first through a download that ends there; from there a clip is
 * played in place, and the rest is handed to the owner. The file store is asked for the local path
 * again at these steps, and the answer is written to the attachment, which the row shares with its
 * owner. Downloads and requests hold the row weakly, since it may be reused or destroyed before
 * they finish.
 */
#include "app/community/views/ZoneAttachmentView.h"

#include "app/community/ZoneHTTPEngine.h"
#include "app/composer/JixVoiceRecorder.h"
#include "app/composer/attachments/KibAttachmentView.h"
#include "app/composer/model/KibAttachment.h"
#include "app/session/files/KibFileManager.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

// The icon starts at 8 and is 39 wide, and another 8 of space follows: 8 + 39 + 8 = 55. The
// labels' width, the frame less 39 and 16, thus reaches the right edge.
constexpr double kTextLeft = 55;
constexpr double kTitleHeight = 35;

std::string textOf(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

// Anything that is not a number counts as 0, so a missing count goes to 1 on its first increase.
long long integerOf(const nlohmann::json& value) {
    return platform::Json::integer(value).value_or(0);
}

std::string typeOf(const KibAttachment& attachment) {
    return textOf(attachment.attachmentType());
}

}  // namespace

ZoneAttachmentView::ZoneAttachmentView(const platform::Rect& frame)
    : View(frame),
      iconImgView_(std::make_shared<platform::ImageView>(platform::Rect{8, 8, 39, 39})),
      titleLabel_(std::make_shared<platform::Label>(
          platform::Rect{kTextLeft, 0, frame.size.width - 39 - 16, kTitleHeight})),
      detailLabel_(std::make_shared<platform::Label>(
          platform::Rect{kTextLeft, kTitleHeight - 2, frame.size.width - 39 - 16, 13})),
      downloadedImgView_(
          std::make_shared<platform::ImageView>(platform::Rect{frame.size.width - 22, 0, 22, 22})) {
    setBackgroundColor(platform::Color::colorWithWhite(0.941));
    titleLabel_->setFont(platform::Font::systemFontOfSize(14));
    titleLabel_->setTextColor(platform::Color::colorWithWhite(0.2));
    titleLabel_->setNumberOfLines(0);
    detailLabel_->setFont(platform::Font::systemFontOfSize(13));
    detailLabel_->setTextColor(platform::Color::colorWithWhite(0.467));
    downloadedImgView_->setImage(platform::Image::imageNamed(kDownloadedImage));
    // Keeps the mark in the right corner when the row's width changes.
    downloadedImgView_->setAutoresizingMask(platform::autoresizing::FlexibleLeftMargin);
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{
             iconImgView_, titleLabel_, detailLabel_, downloadedImgView_})
        addSubview(view);
    addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
        this, &ZoneAttachmentView::handleSingleTap));
    addGestureRecognizer(std::make_shared<platform::LongPressGestureRecognizer>(
        this, &ZoneAttachmentView::handleLongPress));
    // The row stays hidden until setAttachment gives it something to show.
    setHidden(true);
}

ZoneAttachmentView::~ZoneAttachmentView() {
    // The shared player outlives the row, so a row that is still its listener has to sign off.
    // There may be no player yet, hence the check.
    auto recorder = JixVoiceRecorder::existingInstance();
    if (recorder && recorder->listenerIs(this)) recorder->setDelegate(nullptr);
}

// An "audio" attachment whose length is 0 or unreadable is not played here; it takes the file path
// through download and owner.
bool ZoneAttachmentView::playsInPlace(const KibAttachment& attachment) {
    return typeOf(attachment) == "audio" && integerOf(attachment.desc()) > 0;
}

void ZoneAttachmentView::setAttachment(std::shared_ptr<KibAttachment> attachment, long long index,
                                       platform::WeakRef<ZoneAttachmentViewDelegate> delegate) {
    index_ = index;
    delegate_ = std::move(delegate);
    attachment_ = std::move(attachment);
    setHidden(!attachment_);
    if (attachment_) updateDetailLabel();
}

// The detail line starts 2 points above the title's bottom edge: a title height of 35 puts it at
// 33, ending at 46.
void ZoneAttachmentView::setTitleHeight(double height) {
    titleLabel_->setFrame({kTextLeft, 0, bounds().width() - 39 - 16, height});
    detailLabel_->setFrame({kTextLeft, height - 2, bounds().width() - 39 - 16, 13});
}

void ZoneAttachmentView::updateDetailLabel() {
    if (!attachment_) return;
    const auto& a = *attachment_;
    const std::string type = typeOf(a);
    if (KibAttachmentView::isVoiceRow(a)) {
        iconImgView_->setImage(platform::Image::imageNamed(kVoiceImage));
        titleLabel_->setText("语音");
        setTitleHeight(kTitleHeight);
        // The length is kept in milliseconds and shown in whole seconds; a clip nobody has
        // counted yet has been played 0 times.
        const std::string plays = textOf(a.clickCount());
        // Integer division drops the rest: 12500 ms shows as 12, and a clip under a second as 0.
        detailLabel_->setText("长度：" + std::to_string(integerOf(a.desc()) / 1000) +
                              "\"    播放次数：" + (plays.empty() ? "0" : plays));
        detailLabel_->setHidden(false);
        downloadedImgView_->setHidden(true);
        return;
    }
    iconImgView_->setImage(platform::Image::imageNamed(KibAttachmentView::iconNameForType(type)));
    titleLabel_->setText(textOf(a.fileName()));
    // A video's title takes the whole row height. Its detail text is still set but stays hidden.
    const bool video = type == "video_dax";
    setTitleHeight(video ? bounds().height() : kTitleHeight);
    detailLabel_->setText(video ? "大小：" + textOf(a.fileSize())
                                : "大小：" + textOf(a.fileSize()) + "    下载次数：" +
                                      textOf(a.clickCount()) + "次");
    detailLabel_->setHidden(video);
    // The mark follows the path held by the attachment, not a fresh look into the store;
    // clickedAttachment is what brings the two into line.
    downloadedImgView_->setHidden(textOf(a.attachmentPath()).empty());
}

void ZoneAttachmentView::handleSingleTap() {
    if (!attachment_) return;
    auto files = KibFileManager::sharedInstence();
    if (playsInPlace(*attachment_)) {
        // A clip's file is looked up on every tap, so a path left from a file that no longer
        // exists is replaced by null and the clip is downloaded again.
        const auto path = files->pathForFile(*attachment_);
        attachment_->setAttachmentPath(path ? nlohmann::json(*path) : nlohmann::json());
        if (path) return clickedAttachment();
        return download(false);
    }
    // Videos go to the owner without a download, with or without a path. Other files do so only
    // once they have a path.
    if (typeOf(*attachment_) == "video_dax" || !textOf(attachment_->attachmentPath()).empty())
        return clickedAttachment();
    download(true);
}

// A clip downloaded for its play is counted when the play ends; a file is counted here.
void ZoneAttachmentView::download(bool countsHere) {
    platform::WeakRef<ZoneAttachmentView> weak(this);
    // The callback keeps its own pointer to the attachment, to compare with whatever the row holds
    // when the download ends.
    auto attachment = attachment_;
    KibFileManager::sharedInstence()->downloadFile(
        attachment,
        [weak, attachment, countsHere](const std::string&) {
            auto row = weak.lock();
            // If the row has been given another attachment meanwhile, the result is ignored: no
            // count, no play and no call to the owner.
            if (!row || row->attachment_ != attachment) return;
            if (countsHere) {
                attachment->setClickCount(std::to_string(integerOf(attachment->clickCount()) + 1));
                row->updateDetailLabel();
            } else {
                // Remembered until the play ends, when it decides whether the play is also
                // reported to the server.
                row->isAudioNewDownload_ = true;
            }
            row->clickedAttachment();
        },
        nullptr);
}

void ZoneAttachmentView::clickedAttachment() {
    if (!attachment_) return;
    // After a download the attachment does not have its path yet, so the store is asked again
    // here. A video without a stored file still goes on to the owner with a null path.
    const auto path = KibFileManager::sharedInstence()->pathForFile(*attachment_);
    attachment_->setAttachmentPath(path ? nlohmann::json(*path) : nlohmann::json());
    if (playsInPlace(*attachment_)) return playVoiceWithPath(path.value_or(""));
    downloadedImgView_->setHidden(!path);
    auto owner = delegate_.lock();
    // respondsTo answers false by default, so an owner that overrides only the click method is
    // never called.
    if (owner && owner->respondsTo(ZoneAttachmentViewDelegate::Operation::ClickedAtIndex))
        owner->attachmentViewClickedAtIndex(index_);
}

void ZoneAttachmentView::handleLongPress(platform::GestureRecognizer& recognizer) {
    // A long press passes through several states; acting on Began alone reports it once.
    if (recognizer.state() != platform::GestureRecognizerState::Began) return;
    auto owner = delegate_.lock();
    if (owner && owner->respondsTo(ZoneAttachmentViewDelegate::Operation::LongPressedAtIndex))
        owner->attachmentViewLongPressedAtIndex(index_);
}

void ZoneAttachmentView::playVoiceWithPath(const std::string& path) {
    auto recorder = JixVoiceRecorder::sharedInstence();
    recorder->playVoiceWithVoicePath(path, platform::WeakRef<JixVoiceRecorderDelegate>(this));
    // The call above may have stopped the clip or failed to start it, so the playing icon appears
    // only if the player is running and this row is its listener.
    if (recorder->isPlaying() && recorder->listenerIs(this))
        iconImgView_->setImage(platform::Image::imageNamed(kVoicePlayingImage));
}

bool ZoneAttachmentView::respondsTo(JixVoiceRecorderDelegate::Operation operation) const {
    return operation == JixVoiceRecorderDelegate::Operation::VoicePlayerDidFinishPlaying;
}

// Either way the count goes up locally, say from 7 to 8. After a fresh download the label is
// redrawn at once and the flag is used up; for a clip already stored the play is reported first,
// and the label follows when the request succeeds.
void ZoneAttachmentView::voicePlayerDidFinishPlaying() {
    if (attachment_) {
        attachment_->setClickCount(std::to_string(integerOf(attachment_->clickCount()) + 1));
        if (isAudioNewDownload_) {
            isAudioNewDownload_ = false;
            updateDetailLabel();
        } else {
            requestAttachmentClick(textOf(attachment_->resourceId()));
        }
    }
    // The icon is reset even if the row has lost its attachment, as the playing image would
    // otherwise remain.
    iconImgView_->setImage(platform::Image::imageNamed(kVoiceImage));
}

// The new count is already on the attachment; the answer only triggers the redraw. If the request
// fails, the label keeps the old number until something else updates it.
void ZoneAttachmentView::requestAttachmentClick(const std::string& resourceId) {
    platform::WeakRef<ZoneAttachmentView> weak(this);
    attachmentClickRequest_ = ZoneHTTPEngine::sharedEngine()->attachmentClickWithResourceId(
        resourceId,
        [weak](const std::string&) {
            if (auto row = weak.lock()) row->updateDetailLabel();
        },
        nullptr);
}
