/*
 * Builds a form row whose reuse identifier also decides its behaviour: height, scrolling and
 * whether it can be typed in. The text view reports to the cell, which passes the events to its
 * own delegate together with the stored index path. setIndexPath therefore has to run before
 * editing starts, and again whenever the cell moves to another row.
 */
#include "app/transfer/views/KibApplyCell.h"

#include "app/transfer/views/KibTransferLook.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace {

// These keys must match the reuse identifiers the form passes in; any other key gives a row that
// can be typed in.
bool isChosenRow(const std::string& key) {
    return key == "arrivalDate" || key == "arrivalTime" || key == "transportation";
}

}  // namespace

KibApplyCell::KibApplyCell(std::string reuseIdentifier, const std::string& content)
    : TemplateCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    setBackgroundColor(platform::Color::clearColor());
    contentView()->setBackgroundColor(platform::Color::clearColor());
    const bool remark = reuseIdentifier == "remark";
    // Leaves 10 points on each side: a 320-point screen gives a field 300 wide.
    const platform::Rect frame{10, 0, KibTransferLook::screenWidth() - 20,
                               remark ? kRemarkHeight : kRowHeight};
    auto container = std::make_shared<platform::ImageView>(frame);
    // The image is looked up first so that a missing picture leaves the row plain instead of
    // stretching a null image.
    container->setImage(platform::Image::imageNamed(KibTransferLook::kFieldImage)
                            ? platform::Image::imageNamed(KibTransferLook::kFieldImage)
                                  ->stretchableImageWithLeftCapWidth(10, 10)
                            : nullptr);
    // Image views normally ignore touches, and their subviews with them; without this the text
    // view could not be tapped.
    container->setUserInteractionEnabled(true);
    textView_ = std::make_shared<platform::TextView>(
        platform::Rect{0, 0, frame.size.width, frame.size.height});
    textView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                   platform::autoresizing::FlexibleHeight);
    textView_->setBackgroundColor(platform::Color::clearColor());
    textView_->setShowsVerticalScrollIndicator(false);
    textView_->setShowsHorizontalScrollIndicator(false);
    textView_->setFont(platform::Font::systemFontOfSize(17));
    textView_->setText(content);
    textView_->setScrollEnabled(remark);
    if (isChosenRow(reuseIdentifier)) textView_->setUserInteractionEnabled(false);
    textView_->setDelegate(this);
    container->addSubview(textView_);
    contentView()->addSubview(container);
}

void KibApplyCell::setIndexPath(platform::IndexPath path,
                                platform::WeakRef<KibApplyCellDelegate> delegate) {
    indexPath_ = path;
    delegate_ = std::move(delegate);
}

void KibApplyCell::textViewDidBeginEditing(platform::TextView&) {
    if (auto delegate = delegate_.lock()) delegate->applyCellBeginEditAtIndexPath(indexPath_);
}

void KibApplyCell::textViewDidEndEditing(platform::TextView& view) {
    // An emptied row keeps the value it had.
    if (view.text().empty()) return;
    if (auto delegate = delegate_.lock())
        delegate->applyCellEndEditAtIndexPath(indexPath_, view.text());
}

bool KibApplyCell::textView(platform::TextView& view, platform::Utf16Range,
                            const std::string& replacement) {
    // Only a replacement that is exactly one newline ends editing; pasted text such as "a\nb" is
    // accepted whole. Returning false keeps the newline out of the text.
    if (replacement != "\n") return true;
    view.resignFirstResponder();
    return false;
}
