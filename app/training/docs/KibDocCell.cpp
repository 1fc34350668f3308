/*
 * Shows one attachment as a row with an icon, a file name and a button for opening or downloading
 * it. setAttachment picks the texts and remembers the row's path; a click then sends just that
 * path to the delegate, which has to find the attachment and decide what to do.
 */
#include "app/training/docs/KibDocCell.h"

#include "app/composer/model/KibAttachment.h"
#include "app/session/files/KibFileManager.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using platform::Rect;

namespace {

constexpr double kFontSize = 15;

}  // namespace

KibDocCell::KibDocCell(platform::TableViewCellStyle style, std::string reuseIdentifier)
    : TemplateCell(style, std::move(reuseIdentifier)) {
    setFrame(Rect(0, 0, 320, kHeight));
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    auto icon = std::make_shared<platform::ImageView>(Rect(10, 10, 30, 30));
    icon->setImage(platform::Image::imageNamed(kFileImage));
    contentView()->addSubview(icon);
    // The name starts 10 to the right of the icon, and its height of 40 leaves 5 above and below
    // in the 50-high row.
    nameLabel_ = std::make_shared<platform::Label>(Rect(50, 5, 200, 40));
    nameLabel_->setFont(platform::Font::systemFontOfSize(kFontSize));
    nameLabel_->setNumberOfLines(0);
    nameLabel_->setLineBreakMode(platform::LineBreakMode::ByWordWrapping);
    contentView()->addSubview(nameLabel_);
    downloadButton_ = std::make_shared<platform::Button>(Rect(0, 0, 49, 28));
    downloadButton_->titleLabel()->setFont(platform::Font::systemFontOfSize(kFontSize));
    downloadButton_->setTitleColor(platform::Color::colorWithWhite(0.196, 1),
                                   platform::control_state::Normal);
    downloadButton_->setTitleColor(platform::Color::whiteColor(),
                                   platform::control_state::Highlighted);
    downloadButton_->setBackgroundImage(platform::Image::imageNamed(kButtonNormal),
                                        platform::control_state::Normal);
    downloadButton_->setBackgroundImage(platform::Image::imageNamed(kButtonPressed),
                                        platform::control_state::Highlighted);
    downloadButton_->addTarget(this, &KibDocCell::downloadButtonClicked,
                               platform::control_events::TouchUpInside);
    setAccessoryView(downloadButton_);
}

// Must be called for each use of the cell: it sets the path, the name and the button's visibility
// anew, so nothing remains from the row shown before.
void KibDocCell::setAttachment(const std::shared_ptr<KibAttachment>& attachment,
                               platform::IndexPath path) {
    indexPath_ = path;
    const auto name = attachment ? platform::Json::text(attachment->fileName()) : std::nullopt;
    // An empty file name is treated like a missing one.
    const bool named = name && !name->empty();
    // The null test comes first, so a row without an attachment isn't reported as one with an
    // unknown name.
    nameLabel_->setText(!attachment ? kNoAttachment : named ? *name : kUnknownAttachment);
    downloadButton_->setHidden(!named);
    // From here on the attachment is known to exist, which the dereference below relies on.
    if (!named) return;
    // The store is asked only at this moment. After a download finishes, the row has to be set
    // again for the button to change from "下载" to "打开".
    const bool stored = KibFileManager::sharedInstence()->pathForFile(*attachment).has_value();
    downloadButton_->setTitle(stored ? kOpen : kDownload, platform::control_state::Normal);
}

void KibDocCell::downloadButtonClicked() {
    auto delegate = delegate_.lock();
    // respondsToDownloadButton is false by default, so a delegate that implements the click must
    // override it too, or clicks are ignored.
    if (delegate && delegate->respondsToDownloadButton())
        delegate->docCellClickedDownloadButtonAtIndexPath(indexPath_);
}
