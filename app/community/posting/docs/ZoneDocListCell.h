/*
 * Declares the table row for one document and the delegate that hears its two taps. The cell
 * shares ownership of its attachment but refers weakly to its delegate and to its own subviews,
 * which the content view owns. A cell normally comes from fromLayout and is then given an
 * attachment together with its index path.
 */
#pragma once

#include <memory>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakRef.h"

class CreatedAttachment;

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform

// The owner of a downloaded document's row; both reports are optional.
class ZoneDocListCellDelegate {
  public:
    virtual ~ZoneDocListCellDelegate() = default;
    virtual void ZoneDocListCellIconClickedAtIndexPath(platform::IndexPath path) {}
    virtual void zoneDocListCellBtnClickedAtIndexPath(platform::IndexPath path) {}
};

// One downloaded document, from the layout named after the class: its kind's icon, its name,
// its size and the choice mark.
class ZoneDocListCell : public platform::TableViewCell {
  public:
    static constexpr const char* kClassName = "ZoneDocListCell";
    // Used both by the constructor and by the table's dequeue call; if the two differed, no cell
    // would be reused.
    static constexpr const char* kReuseIdentifier = "docListCell";
    static constexpr const char* kSelectImage = "docList_btn_select_normal";
    static constexpr const char* kSelectedImage = "docList_btn_select_press";
    // Fits the layout's fixed places: 10 + 40 + 10 for the icon and 13 + 34 + 13 for the mark.
    static constexpr double kHeight = 60;

    // Sets the reuse identifier and the frame but adds no parts; those come from the layout.
    ZoneDocListCell();

    // The layout's cell (its last top-level object); never null.
    static std::shared_ptr<ZoneDocListCell> fromLayout();

    void awakeFromNib() override;
    void setAttachment(std::shared_ptr<CreatedAttachment> attachment, platform::IndexPath path);
    void selectBtnClicked();

    void setDelegate(platform::WeakRef<ZoneDocListCellDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    const std::shared_ptr<CreatedAttachment>& attachment() const { return attachment_; }
    platform::IndexPath indexPath() const { return indexPath_; }
    // This and the three getters below return null when the part was never built or is gone, so
    // check the result.
    std::shared_ptr<platform::ImageView> iconImageView() const { return iconImageView_.lock(); }
    std::shared_ptr<platform::Label> fileNameLabel() const { return fileNameLabel_.lock(); }
    std::shared_ptr<platform::Label> fileSizeLabel() const { return fileSizeLabel_.lock(); }
    std::shared_ptr<platform::Button> selectedButton() const { return selectedButton_.lock(); }

  private:
    // Lets the layout builder fill the private part pointers.
    friend struct ZoneDocListCellLayout;
    void iconClicked();

    std::shared_ptr<CreatedAttachment> attachment_;
    // The place given with the last setAttachment. It does not follow rows that move later.
    platform::IndexPath indexPath_;
    platform::WeakRef<ZoneDocListCellDelegate> delegate_;
    std::weak_ptr<platform::ImageView> iconImageView_;
    std::weak_ptr<platform::Label> fileNameLabel_;
    std::weak_ptr<platform::Label> fileSizeLabel_;
    std::weak_ptr<platform::Button> selectedButton_;
};
