/*
 * Builds the document row in code, registers that builder under the class name and fills the row
 * from an attachment. fromLayout loads the registered layout and takes the cell out of it;
 * setAttachment then writes name, size, mark and icon and remembers the index path. Taps on the
 * mark or the icon send that remembered path to the delegate, so a reused cell has to be given its
 * new path before it can report correctly.
 */
#include "app/community/posting/docs/ZoneDocListCell.h"

#include "app/composer/model/CreatedAttachment.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TapGestureRecognizer.h"

using platform::Rect;

// The row: the icon on the left, the name above the size beside it, the mark on the right.
struct ZoneDocListCellLayout {
    static platform::Nib::Objects build(platform::Object*) {
        auto cell = std::make_shared<ZoneDocListCell>();
        // The constructor has already set a width of 320, so the name runs from 60 to 270 and the
        // mark from 276 to 310. The resizing masks then let the labels stretch and hold the mark
        // at its distance from the right edge.
        const double width = cell->frame().width();
        auto icon = std::make_shared<platform::ImageView>(Rect(10, 10, 40, 40));
        auto name = std::make_shared<platform::Label>(Rect(60, 8, width - 110, 24));
        name->setFont(platform::Font::systemFontOfSize(15));
        name->setTextColor(platform::Color::colorWithWhite(0.196));
        name->setAutoresizingMask(platform::autoresizing::FlexibleWidth);
        auto size = std::make_shared<platform::Label>(Rect(60, 34, width - 110, 18));
        size->setFont(platform::Font::systemFontOfSize(13));
        size->setTextColor(platform::Color::colorWithWhite(0.467));
        size->setAutoresizingMask(platform::autoresizing::FlexibleWidth);
        auto mark = std::make_shared<platform::Button>(Rect(width - 44, 13, 34, 34));
        mark->setImage(platform::Image::imageNamed(ZoneDocListCell::kSelectImage),
                       platform::control_state::Normal);
        mark->setImage(platform::Image::imageNamed(ZoneDocListCell::kSelectedImage),
                       platform::control_state::Selected);
        mark->setAutoresizingMask(platform::autoresizing::FlexibleLeftMargin);
        // A plain pointer is enough: the button lives inside the cell, and a shared one would make
        // the cell keep itself alive.
        mark->addTarget(cell.get(), &ZoneDocListCell::selectBtnClicked,
                        platform::control_events::TouchUpInside);
        // The parts have four different types; the list converts them to View pointers so one loop
        // can add them. Adding them is what keeps them alive, since the cell's own members below
        // are weak.
        for (const auto& part :
             std::initializer_list<std::shared_ptr<platform::View>>{icon, name, size, mark})
            cell->contentView()->addSubview(part);
        cell->iconImageView_ = icon;
        cell->fileNameLabel_ = name;
        cell->fileSizeLabel_ = size;
        cell->selectedButton_ = mark;
        return {cell};
    }
};

namespace {

// Runs during static initialisation, so the name is known before fromLayout looks it up.
const platform::Nib::Registration kLayout(ZoneDocListCell::kClassName,
                                          ZoneDocListCellLayout::build);

// A value that yields no text becomes an empty string, so a label is cleared instead of keeping
// the text of its previous document.
std::string textOf(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

}  // namespace

ZoneDocListCell::ZoneDocListCell()
    : TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    setFrame(Rect(0, 0, 320, kHeight));
}

std::shared_ptr<ZoneDocListCell> ZoneDocListCell::fromLayout() {
    const auto objects = platform::Nib::loadNibNamed(kClassName, nullptr);
    std::shared_ptr<ZoneDocListCell> cell;
    if (!objects.empty()) cell = std::dynamic_pointer_cast<ZoneDocListCell>(objects.back());
    // If the layout gives no cell of this type, a bare one is made. It has no labels, icon or
    // mark, which is why the code below checks each part before using it.
    return cell ? cell : platform::make<ZoneDocListCell>();
}

// Needs iconImageView_ to be set already, or the icon gets no tap recognizer.
void ZoneDocListCell::awakeFromNib() {
    TableViewCell::awakeFromNib();
    if (auto icon = iconImageView()) {
        icon->setUserInteractionEnabled(true);
        icon->addGestureRecognizer(
            std::make_shared<platform::TapGestureRecognizer>(this, &ZoneDocListCell::iconClicked));
    }
}

void ZoneDocListCell::setAttachment(std::shared_ptr<CreatedAttachment> attachment,
                                    platform::IndexPath path) {
    attachment_ = std::move(attachment);
    indexPath_ = path;
    // With a null attachment the pointer and path are still stored, but the parts keep what they
    // showed.
    if (!attachment_) return;
    if (auto name = fileNameLabel()) name->setText(textOf(attachment_->fileName()));
    if (auto size = fileSizeLabel()) size->setText(textOf(attachment_->fileSize()));
    if (auto mark = selectedButton()) mark->setSelected(attachment_->selected());
    const auto type = textOf(attachment_->attachmentType());
    // "video" and "video_dax" share one picture. Another type leaves picture null, and the icon is
    // then not touched.
    const char* picture = type == "doc"                            ? "attachment_doc"
                          : type == "audio"                        ? "attachment_audio"
                          : type == "video" || type == "video_dax" ? "attachment_video"
                                                                   : nullptr;
    if (auto icon = iconImageView(); icon && picture)
        icon->setImage(platform::Image::imageNamed(picture));
}

void ZoneDocListCell::selectBtnClicked() {
    if (auto delegate = delegate_.lock())
        delegate->zoneDocListCellBtnClickedAtIndexPath(indexPath_);
}

void ZoneDocListCell::iconClicked() {
    if (auto delegate = delegate_.lock())
        delegate->ZoneDocListCellIconClickedAtIndexPath(indexPath_);
}
