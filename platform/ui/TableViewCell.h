#pragma once

#include <memory>
#include <string>

#include "platform/ui/EdgeInsets.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace platform {

class TableView;

enum class TableViewCellStyle { Default = 0, Value1, Value2, Subtitle };
enum class TableViewCellAccessoryType {
    None = 0,
    DisclosureIndicator,
    DetailDisclosureButton,
    Checkmark,
    DetailButton,
};
enum class TableViewCellSelectionStyle { None = 0, Blue, Gray, Default };

// A row of a table: a content view holding the style's text label, detail label and image
// view, an accessory, the selected and highlighted states (overridable), and its reuse
// identifier. A tap on it selects its row in its table.
class TableViewCell : public View {
  public:
    static constexpr double kAccessoryWidth = 33;
    static constexpr double kMargin = 15;

    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                           std::string reuseIdentifier = "");

    TableViewCellStyle style() const { return style_; }
    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    const std::shared_ptr<View>& contentView() const { return contentView_; }
    const std::shared_ptr<Label>& textLabel() const { return textLabel_; }
    // None for the default style.
    const std::shared_ptr<Label>& detailTextLabel() const { return detailTextLabel_; }
    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }
    TableViewCellAccessoryType accessoryType() const { return accessory_; }
    void setAccessoryType(TableViewCellAccessoryType type);
    const std::shared_ptr<View>& accessoryView() const { return accessoryView_; }
    void setAccessoryView(std::shared_ptr<View> view);
    TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(TableViewCellSelectionStyle style) { selectionStyle_ = style; }
    const std::shared_ptr<View>& selectedBackgroundView() const { return selectedBackground_; }
    void setSelectedBackgroundView(std::shared_ptr<View> view) {
        selectedBackground_ = std::move(view);
    }

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated);
    // Before the table hands the cell out again.
    virtual void prepareForReuse() {}
    // The size the cell's content asks for at the target's width (a self-sizing row): from the
    // constraints of the content view's subviews, else the cell's own height.
    virtual Size systemLayoutSizeFittingSize(Size target);
    EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(EdgeInsets insets) { separatorInset_ = insets; }
    EdgeInsets layoutMargins() const { return layoutMargins_; }
    void setLayoutMargins(EdgeInsets insets) { layoutMargins_ = insets; }
    bool preservesSuperviewLayoutMargins() const { return preservesMargins_; }
    void setPreservesSuperviewLayoutMargins(bool preserves) { preservesMargins_ = preserves; }

    // The table it is shown in, if any.
    TableView* tableView() const;
    bool receiveTap() override;
    void layoutSubviews() override;

  private:
    friend class TableView;
    TableViewCellStyle style_;
    std::string reuseIdentifier_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<Label> textLabel_;
    std::shared_ptr<Label> detailTextLabel_;
    std::shared_ptr<ImageView> imageView_;
    TableViewCellAccessoryType accessory_ = TableViewCellAccessoryType::None;
    std::shared_ptr<View> accessoryView_;
    TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
    std::shared_ptr<View> selectedBackground_;
    bool selected_ = false;
    bool highlighted_ = false;
    EdgeInsets separatorInset_{0, 15, 0, 0};
    EdgeInsets layoutMargins_{8, 8, 8, 8};
    bool preservesMargins_ = false;
};

}  // namespace platform
