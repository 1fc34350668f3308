/*
 * Fills one attachment row and turns its taps into voice playback or a call to the owner.
 * setAttachment picks the voice or the file layout; both write the same four subviews, so a reused
 * row keeps nothing of its last content. A tap reaches clickedAttachment at once when a path is
 * stored, otherwise after a download; there the path is looked up afresh, and the clip is played
 * or the owner is told index_. The shared voice player keeps the row as a weak listener and calls
 * back when a clip ends, so the destructor has to end that tie.
 */
#include "app/composer/attachments/KibAttachmentView.h"

#include <algorithm>

#include "app/composer/JixVoiceRecorder.h"
#include "app/composer/model/KibAttachment.h"
#include "app/session/files/KibFileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/TextReading.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

// The icon ends at 8 + 39 = 47, which leaves 8 points before the texts.
constexpr double kTextLeft = 55;
constexpr double kTitleHeight = 35;

// No text reads as empty, so callers test for emptiness alone and treat absent and blank alike.
std::string textOf(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

// What the platform reads as a text's or a number's integer value.
long long integerOf(const nlohmann::json& value) {
    // The fraction is cut toward zero: 2999.9 gives 2999.
    if (value.is_number()) return static_cast<long long>(value.get<double>());
    if (value.is_string()) return platform::TextReading::integerValue(value.get<std::string>());
    return 0;
}

}  // namespace

// Subview frames come from the width given here: at 320 points the texts are 265 wide and the mark
// starts at 298. The detail line runs from 33 to 46, two points into the title's 35.
KibAttachmentView::KibAttachmentView(const platform::Rect& frame)
    : View(frame),
      icon_(std::make_shared<platform::ImageView>(platform::Rect{8, 8, 39, 39})),
      title_(std::make_shared<platform::Label>(
          platform::Rect{kTextLeft, 0, frame.size.width - kTextLeft, kTitleHeight})),
      detail_(std::make_shared<platform::Label>(
          platform::Rect{kTextLeft, kTitleHeight - 2, frame.size.width - kTextLeft, 13})),
      downloaded_(
          std::make_shared<platform::ImageView>(platform::Rect{frame.size.width - 22, 0, 22, 22})) {
    setBackgroundColor(platform::Color::colorWithWhite(0.941));
    title_->setFont(platform::Font::systemFontOfSize(14));
    title_->setTextColor(platform::Color::colorWithWhite(0.196));
    title_->setNumberOfLines(0);
    title_->setLineBreakMode(platform::LineBreakMode::ByWordWrapping);
    title_->setBackgroundColor(platform::Color::clearColor());
    detail_->setFont(platform::Font::systemFontOfSize(13));
    detail_->setTextColor(platform::Color::colorWithWhite(0.467));
    detail_->setBackgroundColor(platform::Color::clearColor());
    downloaded_->setImage(platform::Image::imageNamed(kDownloadedImage));
    // The mark is added last so that it lies over the title, whose frame reaches the same right
    // edge.
    for (const auto& view :
         std::vector<std::shared_ptr<platform::View>>{icon_, title_, detail_, downloaded_})
        addSubview(view);
    addGestureRecognizer(
        std::make_shared<platform::TapGestureRecognizer>(this, &KibAttachmentView::tapped));
    addGestureRecognizer(std::make_shared<platform::LongPressGestureRecognizer>(
        this, &KibAttachmentView::longPressed));
}

KibAttachmentView::~KibAttachmentView() {
    // The player's weak hold on the row already fails from here on; letting go of it too means
    // a later row made at the same address is never taken for this one.
    auto recorder = JixVoiceRecorder::existingInstance();
    if (!recorder) return;
    // Another row may have become the listener since, and clearing without this test would cost
    // that row its finish callback.
    if (recorder->listenerIs(this)) recorder->setDelegate(nullptr);
}

std::string KibAttachmentView::iconNameForType(const std::string& type) {
    // all_of is true for an empty range, so without the first test an empty type would give the
    // bare name "attachment_". With it, "pdf" gives "attachment_pdf", while "x-zip" falls back to
    // the document icon.
    const bool plainWord = !type.empty() && std::all_of(type.begin(), type.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
    return plainWord ? "attachment_" + type : kDocImage;
}

// Only a non-empty desc is needed here, while clickedAttachment plays a clip only for a value
// above 0: a desc of "0" gets the voice layout, but its tap goes to the owner.
bool KibAttachmentView::isVoiceRow(const KibAttachment& attachment) {
    return textOf(attachment.attachmentType()) == "audio" && !textOf(attachment.desc()).empty();
}

void KibAttachmentView::setAttachment(std::shared_ptr<KibAttachment> attachment, long long index,
                                      platform::WeakRef<KibAttachmentViewDelegate> delegate) {
    // Both are stored before the null test, so a hidden row takes them over too.
    index_ = index;
    delegate_ = std::move(delegate);
    if (!attachment) {
        setHidden(true);
        attachment_ = nullptr;
        return;
    }
    setHidden(false);
    attachment_ = std::move(attachment);
    // The parameter has been moved from by now; only attachment_ may be read.
    if (isVoiceRow(*attachment_)) {
        showVoice(*attachment_);
    } else {
        showFile(*attachment_);
    }
}

// The title is cut to the top 35 points to make room for the detail line; showFile gives it the
// full height, so each fill must set the frame again. The desc is divided as an integer: 65400
// shows 65, and 900 shows 0.
void KibAttachmentView::showVoice(const KibAttachment& attachment) {
    icon_->setImage(platform::Image::imageNamed(kVoiceImage));
    title_->setText(kVoiceTitle);
    title_->setFrame({kTextLeft, 0, bounds().width() - kTextLeft, kTitleHeight});
    // Whole seconds, then the seconds sign.
    std::string detail = "长度：" + std::to_string(integerOf(attachment.desc()) / 1000) + "\"";
    if (const auto& clicks = attachment.clickCount(); !clicks.is_null()) {
        // dump() would put quotes around a string, so a string is taken as it is; a number 12
        // dumps as 12.
        const std::string count = clicks.is_string() ? clicks.get<std::string>() : clicks.dump();
        detail += "    下载次数：" + count;
    }
    detail_->setText(detail);
    downloaded_->setHidden(true);
}

void KibAttachmentView::showFile(const KibAttachment& attachment) {
    icon_->setImage(
        platform::Image::imageNamed(iconNameForType(textOf(attachment.attachmentType()))));
    title_->setText(textOf(attachment.fileName()));
    title_->setFrame({kTextLeft, 0, bounds().width() - kTextLeft, bounds().height()});
    detail_->setText("");
    // The mark follows the stored path without a look at the device; clickedAttachment sets it
    // again after asking the file store.
    downloaded_->setHidden(textOf(attachment.attachmentPath()).empty());
}

void KibAttachmentView::tapped() {
    if (!attachment_) return;
    if (!textOf(attachment_->attachmentPath()).empty()) {
        clickedAttachment();
        return;
    }
    // The store reports a failure itself; the row stays as it was.
    platform::WeakRef<KibAttachmentView> weak(this);
    // The callback holds the row weakly, so a row destroyed during the download is skipped. The
    // string it receives goes unused because clickedAttachment asks the file store itself.
    KibFileManager::sharedInstence()->downloadFile(
        attachment_,
        [weak](const std::string&) {
            if (auto row = weak.lock()) row->clickedAttachment();
        },
        nullptr);
}

void KibAttachmentView::clickedAttachment() {
    if (!attachment_) return;
    const auto path = KibFileManager::sharedInstence()->pathForFile(*attachment_);
    // A file that is not found replaces the old path with null, so no outdated path stays behind.
    attachment_->setAttachmentPath(path ? nlohmann::json(*path) : nlohmann::json());
    // A voice clip with a length is the row's own to play; the owner is not told.
    if (textOf(attachment_->attachmentType()) == "audio" && integerOf(attachment_->desc()) > 0) {
        playVoiceWithPath(path.value_or(""));
        return;
    }
    downloaded_->setHidden(!path);
    if (auto owner = delegate_.lock()) owner->attachmentViewClickedAtIndex(index_);
}

void KibAttachmentView::longPressed(platform::GestureRecognizer& recognizer) {
    // A long press goes on to report later states, and each of them would call the owner again.
    if (recognizer.state() != platform::GestureRecognizerState::Began) return;
    if (auto owner = delegate_.lock()) owner->attachmentViewLongPressedAtIndex(index_);
}

void KibAttachmentView::playVoiceWithPath(const std::string& path) {
    auto recorder = JixVoiceRecorder::sharedInstence();
    recorder->playVoiceWithVoicePath(path, platform::WeakRef<JixVoiceRecorderDelegate>(this));
    // The call above may have stopped a clip instead of starting one, so the icon changes only if
    // the player is really playing.
    if (recorder->isPlaying()) icon_->setImage(platform::Image::imageNamed(kVoicePlayingImage));
}

// True for the one callback this class overrides; overriding another means adding it here too.
bool KibAttachmentView::respondsTo(Operation operation) const {
    return operation == Operation::VoicePlayerDidFinishPlaying;
}

void KibAttachmentView::voicePlayerDidFinishPlaying() {
    icon_->setImage(platform::Image::imageNamed(kVoiceImage));
}
