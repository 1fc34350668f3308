/*
 * Lays out a topic's attachments as a grid of pictures with the other attachments in rows below
 * it. setAttachments does the work: it splits the list by type, fills picture and row views kept
 * from earlier calls, empties the spare ones, and sizes the grid, the rows and itself. Each view
 * carries its attachment's place in the full list, so a tap on either kind reaches the owner with
 * an index into the list it passed in.
 */
#include "app/community/views/ZoneAttachmentsView.h"

#include "app/community/cells/ZoneCellCooker.h"
#include "app/composer/model/KibAttachment.h"
#include "platform/foundation/Json.h"

namespace {

bool isPicture(const KibAttachment& attachment) {
    return platform::Json::text(attachment.attachmentType()).value_or("") == "image";
}

}  // namespace

ZoneAttachmentsView::ZoneAttachmentsView(const platform::Rect& frame)
    : View(frame),
      allImgView_(std::make_shared<platform::View>(platform::Rect{0, 0, kGridWidth, kSquare})),
      allAttachmentView_(
          std::make_shared<platform::View>(platform::Rect{0, 0, frame.size.width, kRowHeight})) {
    for (const auto& container : {allAttachmentView_, allImgView_}) {
        container->setBackgroundColor(platform::Color::clearColor());
        addSubview(container);
    }
    auto picture = pictureAt(0);
    picture->setIndex(0);
    rowAt(0);
}

// Views are made on demand and never discarded. At most one is added per call, so positions must
// be asked for in order, without gaps.
std::shared_ptr<ZoneAttachmentImgView> ZoneAttachmentsView::pictureAt(std::size_t position) {
    if (position < attachmentImgViews_.size()) return attachmentImgViews_[position];
    auto picture = std::make_shared<ZoneAttachmentImgView>(platform::Rect{0, 0, kSquare, kSquare});
    picture->setDelegate(platform::WeakRef<ZoneAttachmentImgViewDelegate>(this));
    allImgView_->addSubview(picture);
    attachmentImgViews_.push_back(picture);
    return picture;
}

std::shared_ptr<ZoneAttachmentView> ZoneAttachmentsView::rowAt(std::size_t position) {
    if (position < attachmentViews_.size()) return attachmentViews_[position];
    // The vertical place is relative to the row container, so it stays right when the container
    // moves below a taller grid.
    auto row = std::make_shared<ZoneAttachmentView>(platform::Rect{
        0, kRowHeight * static_cast<double>(position), bounds().width(), kRowHeight});
    allAttachmentView_->addSubview(row);
    attachmentViews_.push_back(row);
    return row;
}

void ZoneAttachmentsView::setAttachments(
    const std::vector<std::shared_ptr<KibAttachment>>& attachments,
    platform::WeakRef<ZoneAttachmentsViewDelegate> delegate) {
    delegate_ = std::move(delegate);
    std::vector<std::shared_ptr<KibAttachment>> pictures;
    std::size_t rows = 0;
    for (std::size_t j = 0; j < attachments.size(); ++j) {
        const auto& attachment = attachments[j];
        // Empty entries are skipped but still use up an index, which keeps the numbers true to the
        // caller's list.
        if (!attachment) continue;
        if (isPicture(*attachment)) {
            auto picture = pictureAt(pictures.size());
            // Set again on each pass because emptying a spare picture drops its delegate; without
            // this a reused picture would ignore taps.
            picture->setDelegate(platform::WeakRef<ZoneAttachmentImgViewDelegate>(this));
            // The index is j, not the place in the grid: for image, document, image the pictures
            // get 0 and 2 and the row gets 1.
            picture->setIndex(static_cast<long long>(j));
            pictures.push_back(attachment);
            continue;
        }
        rowAt(rows)->setAttachment(attachment, static_cast<long long>(j),
                                   platform::WeakRef<ZoneAttachmentViewDelegate>(this));
        ++rows;
    }
    // Views left over from a longer list are emptied, which hides them, so they show nothing of
    // the previous topic.
    for (std::size_t i = rows; i < attachmentViews_.size(); ++i)
        attachmentViews_[i]->setAttachment(nullptr, 0, nullptr);
    for (std::size_t k = pictures.size(); k < attachmentImgViews_.size(); ++k)
        attachmentImgViews_[k]->setFrame_attachment({}, nullptr);

    const double width = bounds().width();
    const double rowsHeight = kRowHeight * static_cast<double>(rows);
    double gridHeight = 0;
    allImgView_->setHidden(pictures.empty());
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        // The ratio affects only the size at which the picture is requested; its cell remains a
        // square.
        const auto size = ZoneCellCooker::thumbnailSize(pictures[k]->imageRatio(), false);
        // The remainder gives the column and the quotient the row. With three to a row, picture 4
        // would land in column 1 of row 1, both counted from 0.
        attachmentImgViews_[k]->setMultipleModeFrame(
            {static_cast<double>(k % kPerRow) * kSquare, static_cast<double>(k / kPerRow) * kSquare,
             kSquare, kSquare},
            pictures[k], size.width, size.height);
    }
    if (!pictures.empty()) {
        // Rounds up to whole grid rows: with three to a row, 4 pictures give (4 + 2) / 3 = 2.
        gridHeight = kSquare * static_cast<double>((pictures.size() + kPerRow - 1) / kPerRow);
        allImgView_->setFrame({0, 0, kGridWidth, gridHeight});
    }
    // Without pictures the grid height is still 0, so the rows begin at the top.
    allAttachmentView_->setFrame({0, gridHeight, width, rowsHeight});
    // The view sets its own height and keeps its origin, so an owner placing something below it
    // has to read the frame after this call.
    setFrame({frame().origin.x, frame().origin.y, width, gridHeight + rowsHeight});
}

// Long presses are declined, so the rows do not pass them on.
bool ZoneAttachmentsView::respondsTo(ZoneAttachmentViewDelegate::Operation operation) const {
    return operation == ZoneAttachmentViewDelegate::Operation::ClickedAtIndex;
}

void ZoneAttachmentsView::attachmentViewClickedAtIndex(long long index) {
    if (auto owner = delegate_.lock()) owner->attachmentsViewClickedAtIndex(index);
}

void ZoneAttachmentsView::attachmentImgViewClickedAtIndex(long long index) {
    if (auto owner = delegate_.lock()) owner->attachmentsViewClickedAtIndex(index);
}
