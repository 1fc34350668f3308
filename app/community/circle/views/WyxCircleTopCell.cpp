/*
 * Builds a pinned topic's row and fills it from a model. The registration ties the layout's build
 * function to the class name; build makes the cell with its title, date and line, and places them
 * in the content view. The cell refers to these parts weakly, so its methods lock and check them
 * before use. awakeFromNib thins the line after the build, and setModel may then run again and
 * again as the cell is reused for other topics.
 */
#include "app/community/circle/views/WyxCircleTopCell.h"

#include "app/community/model/WyxCircleTopModel.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

using platform::Rect;

// The layout: the title over most of the row, the date at its right, the line along its foot.
struct WyxCircleTopCellLayout {
    // The parts have to be in the content view before this returns: the cell's own references are
    // weak, and the shared pointers here end with the function.
    static platform::Nib::Objects build(platform::Object*) {
        auto cell = std::make_shared<WyxCircleTopCell>();
        // Positions are for a cell 375 wide and 40 high: the title ends at 295, the date runs from
        // 305 to 360, and the line ends at 15 + 360 = 375 and 39 + 1 = 40.
        auto title = std::make_shared<platform::Label>(Rect(15, 10, 280, 20));
        title->setFont(platform::Font::systemFontOfSize(14));
        title->setAutoresizingMask(platform::autoresizing::FlexibleWidth);
        auto time = std::make_shared<platform::Label>(Rect(305, 10, 55, 20));
        time->setFont(platform::Font::systemFontOfSize(12));
        time->setTextAlignment(platform::TextAlignment::Right);
        time->setAutoresizingMask(platform::autoresizing::FlexibleLeftMargin);
        auto line = std::make_shared<platform::View>(Rect(15, 39, 360, 1));
        line->setBackgroundColor(platform::Color::colorWithWhite(0.9));
        line->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                  platform::autoresizing::FlexibleTopMargin);
        for (const auto& part :
             std::initializer_list<std::shared_ptr<platform::View>>{title, time, line})
            cell->contentView()->addSubview(part);
        cell->titleLabel_ = title;
        cell->timeLabel_ = time;
        cell->line_ = line;
        return {cell};
    }
};

namespace {

const platform::Nib::Registration kCircleTopCellLayout(WyxCircleTopCell::kClassName,
                                                       WyxCircleTopCellLayout::build);

// A value that can't be read as text counts as empty, just like an empty string.
bool isEmptyText(const nlohmann::json& value) {
    const auto text = platform::Json::text(value);
    return !text || text->empty();
}

}  // namespace

WyxCircleTopCell::WyxCircleTopCell()
    : TableViewCell(platform::TableViewCellStyle::Default, kClassName) {
    setFrame(Rect(0, 0, 375, 40));
}

void WyxCircleTopCell::awakeFromNib() {
    TableViewCell::awakeFromNib();
    if (auto bottom = line()) {
        auto frame = bottom->frame();
        // The old bottom edge is read before the height is cut, so the line stays on the foot of
        // the row: 39 + 1 - 0.5 puts it at 39.5.
        frame.origin.y = frame.maxY() - kLineHeight;
        frame.size.height = kLineHeight;
        bottom->setFrame(frame);
    }
}

platform::DateFormatter& WyxCircleTopCell::dateFormatter() {
    // Made for the first date this cell shows, then kept for its later fills.
    if (!dateFormatter_) dateFormatter_.emplace(kDateFormat);
    return *dateFormatter_;
}

void WyxCircleTopCell::setModel(std::shared_ptr<WyxCircleTopModel> model) {
    model_ = std::move(model);
    if (!model_) return;
    if (auto title = titleLabel()) {
        const auto& shown =
            isEmptyText(model_->topicTitle()) ? model_->topicContent() : model_->topicTitle();
        title->setText(platform::Json::text(shown).value_or(""));
    }
    // A fill brings the line back, so a caller that wants it hidden must say so after setModel.
    shouldHideBottomLineView(false);
    auto time = timeLabel();
    if (!time) return;
    // The time is in milliseconds and the formatter takes whole seconds: 1500 becomes 1. A time
    // that can't be read counts as 0 and hides the label; a later fill with a real time shows it
    // again.
    const double milliseconds = platform::Json::number(model_->createdTime()).value_or(0);
    time->setHidden(milliseconds < 1);
    if (milliseconds >= 1)
        time->setText(dateFormatter().stringFromDate(
            static_cast<double>(static_cast<long long>(milliseconds / 1000))));
}

void WyxCircleTopCell::shouldHideBottomLineView(bool hide) {
    if (auto bottom = line()) bottom->setHidden(hide);
}
