/*
 * Builds the last row of a comment list in code and switches its text and spinner by status. The
 * layout creates the views, stores them in the cell and sets the first status; from then on
 * setLoadStatus() changes the look, and isLoading_ locks it while a load runs.
 */
#include "app/course/table/WyxCommentLoadMoreCell.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

// The layout: the spinner left of a centred status line.
struct WyxCommentLoadMoreCellLayout {
    static platform::Nib::Objects build(platform::Object*) {
        auto cell = std::make_shared<WyxCommentLoadMoreCell>();
        auto spinner = std::make_shared<platform::ActivityIndicatorView>();
        spinner->setFrame({110, 10, 20, 20});
        // The spinner does not hide itself when it stops, so setLoadStatus() sets its visibility
        // each time.
        spinner->setHidesWhenStopped(false);
        auto label = std::make_shared<platform::Label>(platform::Rect{0, 0, 375, 40});
        label->setFont(platform::Font::systemFontOfSize(13));
        label->setTextColor(platform::Color::grayColor());
        label->setTextAlignment(platform::TextAlignment::Center);
        label->setAutoresizingMask(platform::autoresizing::FlexibleWidth);
        cell->contentView()->addSubview(label);
        cell->contentView()->addSubview(spinner);
        cell->chrysanthemum_ = spinner;
        cell->statusLabel_ = label;
        // Has to come after the two views are stored, because setLoadStatus() reaches them through
        // the cell and skips a missing one.
        cell->setLoadStatus(WyxCommentLoadMoreCell::NoMore);
        return {cell};
    }
};

namespace {
const platform::Nib::Registration kLayout(WyxCommentLoadMoreCell::kClassName,
                                          WyxCommentLoadMoreCellLayout::build);

struct Look {
    const char* text;
    bool spinning;
};

}  // namespace

WyxCommentLoadMoreCell::WyxCommentLoadMoreCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kClassName) {
    setFrame({0, 0, 375, kHeight});
    contentView()->setBackgroundColor(platform::Color::colorWithWhite(0.922));
}

// After status 1 a call with 2 changes nothing until setIsLoading(false). That call alone leaves
// the old text and spinner in place, so a new status must follow it.
void WyxCommentLoadMoreCell::setLoadStatus(unsigned status) {
    if (isLoading_) return;
    loadStatus_ = status;
    // Indexed by the status value, so the rows must keep the order of the enum: status 2 picks
    // kLoadMore without a spinner.
    static constexpr Look kLooks[] = {
        {kNoMore, false}, {kLoading, true}, {kLoadMore, false}, {kNoComments, false}};
    if (status > NoComments) return;
    const auto& look = kLooks[status];
    if (auto label = statusLabel()) label->setText(look.text);
    if (auto spinner = chrysanthemum()) {
        spinner->setHidden(!look.spinning);
        if (look.spinning) {
            spinner->startAnimating();
        } else {
            spinner->stopAnimating();
        }
    }
    if (status == Loading) isLoading_ = true;
}
