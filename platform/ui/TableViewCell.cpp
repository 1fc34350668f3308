/*
 * Builds a table row's views, lays them out, measures the row's height for a width and passes a
 * tap to its table. Changing the accessory marks the cell for layout; layoutSubviews then takes
 * the accessory's width off the content view and fits the image and labels into the rest.
 * Measuring resizes the cell itself, so it is left at the target width.
 */
#include "platform/ui/TableViewCell.h"

#include <algorithm>

#include "platform/ui/LayoutFitting.h"
#include "platform/ui/TableView.h"

namespace platform {

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect(0, 0, 320, TableView::kDefaultRowHeight)),
      style_(style),
      reuseIdentifier_(std::move(reuseIdentifier)),
      contentView_(std::make_shared<View>(bounds())),
      textLabel_(std::make_shared<Label>()),
      imageView_(std::make_shared<ImageView>()) {
    setBackgroundColor(Color::whiteColor());
    addSubview(contentView_);
    contentView_->addSubview(imageView_);
    contentView_->addSubview(textLabel_);
    if (style != TableViewCellStyle::Default) {
        detailTextLabel_ = std::make_shared<Label>();
        const bool small = style == TableViewCellStyle::Subtitle;
        detailTextLabel_->setFont(Font::systemFontOfSize(small ? 12 : 17));
        if (style == TableViewCellStyle::Value1) {
            detailTextLabel_->setTextColor(Color::grayColor());
            detailTextLabel_->setTextAlignment(TextAlignment::Right);
        }
        contentView_->addSubview(detailTextLabel_);
    }
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
    accessory_ = type;
    setNeedsLayout();
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> view) {
    // The old view leaves the cell before the pointer is replaced, or it would stay a subview that
    // nothing here could remove. Null just takes the accessory away.
    if (accessoryView_) accessoryView_->removeFromSuperview();
    accessoryView_ = std::move(view);
    if (accessoryView_) addSubview(accessoryView_);
    setNeedsLayout();
}

void TableViewCell::setSelected(bool selected, bool) {
    selected_ = selected;
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
    highlighted_ = highlighted;
}

Size TableViewCell::systemLayoutSizeFittingSize(Size target) {
    setFrame({frame().origin, {target.width, bounds().height()}});
    const LayoutFitting::Scope scope;
    // One pass from the cell: its own layout gives the content view the new width, and the
    // content is laid out once, without its bottom pins. A pass with the pins first would only
    // place the same views at the old height, which the fit lays out again.
    if (const auto content = LayoutFitting::fittedHeight(*contentView_, *this))
        return {target.width, *content};
    // With no fitted height the answer is the cell's own height; the target's height is never
    // read.
    layoutIfNeeded();
    return {target.width, bounds().height()};
}

TableView* TableViewCell::tableView() const {
    return dynamic_cast<TableView*>(superviewPointer());
}

bool TableViewCell::receiveTap() {
    TableView* table = tableView();
    return table && table->selectRowByUser(*this);
}

void TableViewCell::layoutSubviews() {
    const Rect b = bounds();
    double accessory = 0;
    // An accessory view wins over the accessory type. In a 320-wide cell a 20-wide view starts at
    // 320 - 15 - 20 = 285, and the content view loses 35, so it ends at 285 too.
    if (accessoryView_) {
        const Size size = accessoryView_->frame().size;
        accessoryView_->setFrame(
            {b.maxX() - kMargin - size.width, b.midY() - size.height / 2, size.width, size.height});
        accessory = size.width + kMargin;
    } else if (accessory_ != TableViewCellAccessoryType::None) {
        accessory = kAccessoryWidth;
    }
    contentView_->setFrame({b.minX(), b.minY(), b.width() - accessory, b.height()});
    const Rect c = contentView_->bounds();
    double x = kMargin;
    if (auto image = imageView_->image()) {
        const Size size = image->size();
        imageView_->setFrame({x, c.midY() - size.height / 2, size.width, size.height});
        x += size.width + kMargin;
    } else {
        imageView_->setFrame({});
    }
    // With a 40-wide image in a 320-wide content view, x is 15 + 40 + 15 = 70 and the labels get
    // 320 - 70 - 15 = 235. The clamp keeps a narrow cell from giving a negative width.
    const double width = std::max(0.0, c.width() - x - kMargin);
    const double textHeight = textLabel_->intrinsicContentSize().height;
    if (style_ == TableViewCellStyle::Subtitle && detailTextLabel_) {
        const double detailHeight = detailTextLabel_->intrinsicContentSize().height;
        // Text and detail are centred as one block: heights 20 and 14 in a 44-high cell give a top
        // of 22 - 17 = 5, with the detail at 25.
        const double top = c.midY() - (textHeight + detailHeight) / 2;
        textLabel_->setFrame({x, top, width, textHeight});
        detailTextLabel_->setFrame({x, top + textHeight, width, detailHeight});
        return;
    }
    textLabel_->setFrame({x, c.midY() - textHeight / 2, width, textHeight});
    if (detailTextLabel_) {
        const double detailHeight = detailTextLabel_->intrinsicContentSize().height;
        detailTextLabel_->setFrame({x, c.midY() - detailHeight / 2, width, detailHeight});
    }
}

}  // namespace platform
