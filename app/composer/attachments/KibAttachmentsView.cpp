/*
 * Splits one mixed attachment list into thumbnails and rows, held by two containers with the
 * pictures on top. setAttachments walks the list once, filling rows as it goes and collecting the
 * pictures for layOutPictures, whose block height then places the row container and sizes the
 * view. Thumbnails and rows carry their position in the caller's list, so a click is passed on
 * unchanged. The pools imgViews_ and rows_ grow through thumbnailAt and rowAt, and surplus entries
 * are emptied for later use.
 */
#include "app/composer/attachments/KibAttachmentsView.h"

#include <cmath>

#include "app/composer/model/KibAttachment.h"
#include "platform/foundation/Json.h"

namespace {

constexpr double kRow = KibAttachmentView::kHeight;

bool isPicture(const KibAttachment& attachment) {
    return platform::Json::text(attachment.attachmentType()).value_or("") == "image";
}

}  // namespace

KibAttachmentsView::KibAttachmentsView(const platform::Rect& frame)
    : View(frame),
      allImgView_(std::make_shared<platform::View>(platform::Rect{0, 0, 240, kSquare})),
      allAttachmentView_(
          std::make_shared<platform::View>(platform::Rect{0, 0, frame.size.width, kRow})) {
    allImgView_->setBackgroundColor(platform::Color::whiteColor());
    allAttachmentView_->setBackgroundColor(platform::Color::whiteColor());
    addSubview(allAttachmentView_);
    addSubview(allImgView_);
    auto first = thumbnailAt(0);
    first->setIndex(0);
    rowAt(0);
}

// k may be at most the pool's size: a call appends a single view at the end, so callers must count
// up from 0 without gaps.
std::shared_ptr<KibAttachmentImgView> KibAttachmentsView::thumbnailAt(std::size_t k) {
    if (k < imgViews_.size()) return imgViews_[k];
    auto made = std::make_shared<KibAttachmentImgView>(platform::Rect{0, 0, kSquare, kSquare});
    made->setDelegate(platform::WeakRef<KibAttachmentImgViewDelegate>(this));
    allImgView_->addSubview(made);
    imgViews_.push_back(made);
    return made;
}

// i is bound by the same rule as in thumbnailAt. A row's place is fixed when it is made, row 2 at
// y = 110, and later fills do not move it, which is why files are packed from row 0.
std::shared_ptr<KibAttachmentView> KibAttachmentsView::rowAt(std::size_t i) {
    if (i < rows_.size()) return rows_[i];
    auto made = std::make_shared<KibAttachmentView>(
        platform::Rect{0, kRow * static_cast<double>(i), bounds().width(), kRow});
    allAttachmentView_->addSubview(made);
    rows_.push_back(made);
    return made;
}

// The longer side gets 150 points: a ratio of 2 gives 75 by 150, and 0.5 gives 150 by 75. Dividing
// only above 1 also keeps a ratio of 0 from being a divisor.
platform::Size KibAttachmentsView::singlePictureBox(double ratio) {
    if (ratio > 1) return {kSinglePicture / ratio, kSinglePicture};
    return {kSinglePicture, kSinglePicture * ratio};
}

void KibAttachmentsView::setAttachments(
    const std::vector<std::shared_ptr<KibAttachment>>& attachments,
    platform::WeakRef<KibAttachmentsViewDelegate> delegate) {
    delegate_ = std::move(delegate);
    std::vector<std::shared_ptr<KibAttachment>> pictures;
    std::vector<long long> pictureIndices;
    // Counts the rows filled, not list positions: for picture, file, null, file, rows 0 and 1 get
    // the indices 1 and 3.
    std::size_t files = 0;
    for (std::size_t j = 0; j < attachments.size(); ++j) {
        const auto& attachment = attachments[j];
        if (!attachment) continue;
        if (isPicture(*attachment)) {
            pictures.push_back(attachment);
            pictureIndices.push_back(static_cast<long long>(j));
            continue;
        }
        rowAt(files)->setAttachment(attachment, static_cast<long long>(j),
                                    platform::WeakRef<KibAttachmentViewDelegate>(this));
        ++files;
    }
    // Rows left from a longer list are given null, which hides them and releases their
    // attachments.
    for (std::size_t i = files; i < rows_.size(); ++i) rows_[i]->setAttachment(nullptr, 0, nullptr);
    for (std::size_t k = 0; k < pictures.size(); ++k) {
        // The thumbnails must exist before layOutPictures runs, since it indexes imgViews_ up to
        // the picture count without making any.
        auto thumbnail = thumbnailAt(k);
        thumbnail->setDelegate(platform::WeakRef<KibAttachmentImgViewDelegate>(this));
        thumbnail->setIndex(pictureIndices[k]);
    }
    const platform::Rect block = layOutPictures(pictures);
    const double top = pictures.empty() ? 0 : block.height();
    // Four pictures and two files give a block of 160 and a container from 160 to 270, so the view
    // becomes 270 high.
    allAttachmentView_->setFrame({0, top, bounds().width(), kRow * static_cast<double>(files)});
    const platform::Rect own = frame();
    setFrame({own.origin.x, own.origin.y, own.size.width, allAttachmentView_->frame().maxY()});
}

platform::Rect KibAttachmentsView::layOutPictures(
    const std::vector<std::shared_ptr<KibAttachment>>& pictures) {
    // This runs before the early return, so a list without pictures also clears the thumbnails of
    // the last fill.
    for (std::size_t k = pictures.size(); k < imgViews_.size(); ++k)
        imgViews_[k]->setFrame_attachment({}, nullptr);
    if (pictures.empty()) {
        allImgView_->setHidden(true);
        return {};
    }
    allImgView_->setHidden(false);
    platform::Rect block;
    if (pictures.size() == 1) {
        const platform::Size box = singlePictureBox(pictures[0]->imageRatio());
        block = {0, 0, box.width, box.height};
        imgViews_[0]->setFrame_attachment(block, pictures[0]);
    } else {
        for (std::size_t k = 0; k < pictures.size(); ++k) {
            // Picture 4 falls in column 1 of row 1, at (80, 80).
            const auto column = static_cast<double>(k % kPerRow);
            const auto row = static_cast<double>(k / kPerRow);
            imgViews_[k]->setFrame_attachment({kSquare * column, kSquare * row, kSquare, kSquare},
                                              pictures[k]);
        }
        // Rounds up to whole rows: 4 pictures give 6 / 3 = 2, and 6 give 8 / 3 = 2.
        const auto rows = static_cast<double>((pictures.size() + kPerRow - 1) / kPerRow);
        block = {0, 0, kSquare * kPerRow, kSquare * rows};
    }
    allImgView_->setFrame(block);
    return block;
}

// Rows and thumbnails share one numbering, so both callbacks can end in the same owner call.
void KibAttachmentsView::attachmentViewClickedAtIndex(long long index) {
    if (auto owner = delegate_.lock()) owner->attachmentsViewClickedAtIndex(index);
}

void KibAttachmentsView::attachmentImgViewClickedAtIndex(long long index) {
    if (auto owner = delegate_.lock()) owner->attachmentsViewClickedAtIndex(index);
}
