/*
 * Shows the attachments of a post being written as a stack of rows, with an optional voice clip
 * below the documents. Two parallel vectors hold the documents and their row views, so each change
 * must touch both at the same position. After a change the rows are renumbered and placed, the
 * voice row moves under the last document, and the view takes the height of its container. Taps
 * and long presses come back from the rows with an index and are passed on to the weakly held
 * delegate.
 */
#include "app/community/posting/views/ZoneUploadAttachmentsView.h"

#include "app/composer/model/CreatedAttachment.h"
#include "platform/ui/Color.h"

ZoneUploadAttachmentsView::ZoneUploadAttachmentsView(const platform::Rect& frame) : View(frame) {
    allAttachmentsView_ =
        std::make_shared<platform::View>(platform::Rect{0, 0, frame.size.width, 0});
    allAttachmentsView_->setBackgroundColor(platform::Color::whiteColor());
    addSubview(allAttachmentsView_);
    // The voice row is built once and kept for the life of the view, but it has no parent until a
    // clip is added. Its frame can therefore be reset at any time, clip or no clip.
    voiceAttachmentView_ = std::make_shared<ZoneUploadAttachmentView>(rowFrame(0));
}

// Rows are placed by position alone: with 55-point rows, position 2 starts at 110. Passing the
// document count gives the slot just after the last document.
platform::Rect ZoneUploadAttachmentsView::rowFrame(std::size_t position) const {
    return {0, static_cast<double>(position) * kRow, frame().size.width, kRow};
}

void ZoneUploadAttachmentsView::setAttachments(
    const std::vector<std::shared_ptr<CreatedAttachment>>& attachments) {
    attachmentsArray_ = attachments;
    // The old rows have to leave the container before the vector forgets them, or they would stay
    // on screen under the new ones.
    for (const auto& row : attachmentsViewsArray_) row->removeFromSuperview();
    attachmentsViewsArray_.clear();
    for (std::size_t i = 0; i < attachmentsArray_.size(); ++i) {
        auto row = std::make_shared<ZoneUploadAttachmentView>(rowFrame(i));
        allAttachmentsView_->addSubview(row);
        row->setAttachment(attachmentsArray_[i], static_cast<long long>(i),
                           platform::WeakRef<ZoneUploadAttachmentViewDelegate>(this));
        // The vector copy shares its objects with the caller, so the caller's attachments are
        // renumbered too. Entries must not be null.
        attachmentsArray_[i]->setIndex(static_cast<long long>(i));
        attachmentsViewsArray_.push_back(row);
    }
    resetVoiceAttachmentViewCGPoint();
    resetSelfFrame();
}

void ZoneUploadAttachmentsView::removeAttachmentAtIndex(long long index) {
    // The voice clip's index 999 normally falls out of range here, so the clip has to be taken
    // away with removeVoiceAttachment.
    if (index < 0 || static_cast<std::size_t>(index) >= attachmentsArray_.size()) return;
    const auto at = static_cast<long>(index);
    attachmentsArray_.erase(attachmentsArray_.begin() + at);
    attachmentsViewsArray_[static_cast<std::size_t>(at)]->removeFromSuperview();
    attachmentsViewsArray_.erase(attachmentsViewsArray_.begin() + at);
    // The index now names the document that followed the removed one. Removing 1 of four turns 2
    // and 3 into 1 and 2; after removing the last, no row moves and only the height and the voice
    // row change.
    reloadAttachmentsFromIndex(index);
}

void ZoneUploadAttachmentsView::reloadAttachmentsFromIndex(long long index) {
    platform::View::animateWithDuration(kRelayDuration, [this, index] {
        // A negative index renumbers the whole list.
        for (std::size_t i = index < 0 ? 0 : static_cast<std::size_t>(index);
             i < attachmentsArray_.size(); ++i) {
            attachmentsArray_[i]->setIndex(static_cast<long long>(i));
            attachmentsViewsArray_[i]->setIndex(static_cast<long long>(i));
            attachmentsViewsArray_[i]->setFrame(rowFrame(i));
        }
        resetSelfFrame();
        resetVoiceAttachmentViewCGPoint();
    });
}

void ZoneUploadAttachmentsView::addVoiceAttachment(const std::shared_ptr<CreatedAttachment>& clip) {
    if (!clip) return;
    // The flag must be set before resetSelfFrame, which adds the extra row's height only when it
    // is on.
    hasVoiceAttachment_ = true;
    allAttachmentsView_->addSubview(voiceAttachmentView_);
    voiceAttachmentView_->setAttachment(clip, kVoiceIndex,
                                        platform::WeakRef<ZoneUploadAttachmentViewDelegate>(this));
    clip->setIndex(kVoiceIndex);
    resetVoiceAttachmentViewCGPoint();
    resetSelfFrame();
}

void ZoneUploadAttachmentsView::removeVoiceAttachment() {
    // Cleared first so that the new height leaves the voice row out. The row view itself stays for
    // the next clip.
    hasVoiceAttachment_ = false;
    voiceAttachmentView_->removeFromSuperview();
    resetSelfFrame();
}

void ZoneUploadAttachmentsView::resetVoiceAttachmentViewCGPoint() {
    voiceAttachmentView_->setFrame(rowFrame(attachmentsArray_.size()));
}

// Three documents and a clip make 4 rows, 220 points. The container sits at 0, so its bottom edge
// is also this view's height; the origin and width are left alone.
void ZoneUploadAttachmentsView::resetSelfFrame() {
    const double rows = static_cast<double>(attachmentsArray_.size()) * kRow;
    allAttachmentsView_->setFrame(
        {0, 0, frame().size.width, rows + (hasVoiceAttachment_ ? kRow : 0)});
    auto box = frame();
    box.size.height = allAttachmentsView_->frame().maxY();
    setFrame(box);
}

// The index is a document's position or kVoiceIndex, and the owner has to tell them apart. Without
// a living owner the tap is dropped.
void ZoneUploadAttachmentsView::uploadAttachmentViewClickedAtIndex(long long index) {
    if (auto delegate = delegate_.lock()) delegate->uploadAttachmentsViewClickedAtIndex(index);
}

void ZoneUploadAttachmentsView::uploadAttachmentViewLongPressedAtIndex(long long index) {
    if (auto delegate = delegate_.lock()) delegate->uploadAttachmentsViewLongPressedAtIndex(index);
}
