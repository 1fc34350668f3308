#pragma once

#include <memory>
#include <string>

#include "app/framework/list/TemplateCell.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TextView.h"
#include "platform/ui/WeakRef.h"

// Told when typing begins and ends in a form row.
class KibApplyCellDelegate {
  public:
    virtual ~KibApplyCellDelegate() = default;
    virtual void applyCellBeginEditAtIndexPath(platform::IndexPath path) {}
    virtual void applyCellEndEditAtIndexPath(platform::IndexPath path, const std::string& content) {
    }
};

// A request form's row: one text view on the field picture. The chosen rows (date, time,
// transport) leave touches to the row; the remark row is tall and scrolls.
class KibApplyCell : public TemplateCell, public platform::TextViewDelegate {
  public:
    static constexpr double kRowHeight = 35;
    static constexpr double kRemarkHeight = 120;

    // initWithStyle:reuseIdentifier:content:
    KibApplyCell(std::string reuseIdentifier, const std::string& content);

    void setIndexPath(platform::IndexPath path, platform::WeakRef<KibApplyCellDelegate> delegate);
    const std::shared_ptr<platform::TextView>& textView() const { return textView_; }
    platform::IndexPath indexPath() const { return indexPath_; }

    void textViewDidBeginEditing(platform::TextView& view) override;
    void textViewDidEndEditing(platform::TextView& view) override;
    // The Done key gives the keyboard up instead of breaking the line.
    bool textView(platform::TextView& view, platform::Utf16Range range,
                  const std::string& replacement) override;

  private:
    std::shared_ptr<platform::TextView> textView_;
    platform::IndexPath indexPath_;
    platform::WeakRef<KibApplyCellDelegate> delegate_;
};
