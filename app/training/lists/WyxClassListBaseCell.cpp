/*
 * Builds the views of a class row once, at construction, and leaves the derived rows to fill in
 * the texts. The badge, the white panel and the text lines are siblings in the content view, so
 * the order in which they are added decides what is drawn on top. Constraints chain the text lines
 * from the row's top to its bottom, which lets the texts alone set its height.
 */
#include "app/training/lists/WyxClassListBaseCell.h"

#include "app/session/extensions/UIView_Extension.h"
#include "app/training/lists/WyxClassListBadge.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace {

constexpr double kGap = 10;
constexpr double kBadgeSide = 60;
// 10 + 60 + 20 = 90: the badge ends at 70, and the texts start 20 to the right of it.
constexpr double kTextLeft = kGap + kBadgeSide + 2 * kGap;
constexpr double kLineGap = 5;
// Lines along the panel's top and bottom.
constexpr int kBothLines = 0;

// Zero lines means no limit, so a long text wraps and makes its row taller instead of being cut
// off. The box must be in place before this call, as the label is added to it at once.
std::shared_ptr<platform::Label> addLabel(platform::View& box, double size) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(platform::Font::systemFontOfSize(size));
    label->setNumberOfLines(0);
    box.addSubview(label);
    return label;
}

}  // namespace

WyxClassListBaseCell::WyxClassListBaseCell(platform::TableViewCellStyle style,
                                           std::string reuseIdentifier, bool withAddress)
    : TemplateCell(style, std::move(reuseIdentifier)) {
    build(withAddress);
}

// The panel goes in first so that the badge and the labels, added after it, are drawn over it. The
// constraints come last because they tie views to each other, which needs them all in the same
// view tree.
void WyxClassListBaseCell::build(bool withAddress) {
    setBackgroundColor(platform::Color::clearColor());
    auto* box = contentView().get();
    secondContentView_ = std::make_shared<platform::View>();
    secondContentView_->setBackgroundColor(platform::Color::whiteColor());
    UIView_Extension::addBorderLine(*secondContentView_, kBothLines);
    box->addSubview(secondContentView_);
    leftView_ = std::make_shared<platform::View>();
    // Backgrounds only: a touch on the row's texts reaches the row.
    secondContentView_->setUserInteractionEnabled(false);
    leftView_->setUserInteractionEnabled(false);
    box->addSubview(leftView_);
    yaerLabel_ = addLabel(*leftView_, 15);
    yaerLabel_->setTextColor(platform::Color::whiteColor());
    monthLabel_ = addLabel(*leftView_, 13);
    monthLabel_->setTextColor(platform::Color::whiteColor());
    nameLabel_ = addLabel(*box, 16);
    orgLabel_ = addLabel(*box, 13);
    timeLabel_ = addLabel(*box, 13);
    if (withAddress) addressLabel_ = addLabel(*box, 13);

    leftView_->mas_makeConstraints([box](platform::ConstraintMaker& make) {
        make.left().equalTo(box).offset(kGap);
        make.top().equalTo(box).offset(kGap);
        make.size().equalTo(platform::Size{kBadgeSide, kBadgeSide});
    });
    auto* badge = leftView_.get();
    // The year takes the upper 30 points of the 60-point badge and the month the lower 30, so the
    // two never overlap.
    yaerLabel_->mas_makeConstraints([badge](platform::ConstraintMaker& make) {
        make.left().right().top().equalTo(badge);
        make.height().equalTo(kBadgeSide / 2);
    });
    monthLabel_->mas_makeConstraints([badge](platform::ConstraintMaker& make) {
        make.left().right().bottom().equalTo(badge);
        make.height().equalTo(kBadgeSide / 2);
    });
    // The panel starts at 90 - 10 = 80, which leaves 10 points between it and the badge and 10
    // more before the texts. It stretches with the row, 5 points short of its top and bottom.
    secondContentView_->mas_makeConstraints([box](platform::ConstraintMaker& make) {
        make.left().equalTo(box).offset(kTextLeft - kGap);
        make.right().equalTo(box);
        make.top().equalTo(box).offset(kLineGap);
        make.bottom().equalTo(box).offset(-kLineGap);
    });
    // Each line hangs 5 points below the one before it. The first has none above and starts 15
    // points from the row's top, 10 inside the panel.
    const platform::View* above = nullptr;
    std::vector<platform::Label*> lines{nameLabel_.get(), orgLabel_.get(), timeLabel_.get()};
    // Without an address the time label is the last line and takes the pin to the bottom.
    if (addressLabel_) lines.push_back(addressLabel_.get());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool last = i + 1 == lines.size();
        lines[i]->mas_makeConstraints([box, above, last](platform::ConstraintMaker& make) {
            make.left().equalTo(box).offset(kTextLeft);
            make.right().equalTo(box).offset(-kGap);
            if (above) {
                make.top().equalTo(above->mas_bottom()).offset(kLineGap);
            } else {
                make.top().equalTo(box).offset(kGap + kLineGap);
            }
            // This closes the chain from top to bottom; without it the texts would not determine
            // the row's height.
            if (last) make.bottom().equalTo(box).offset(-(kGap + kLineGap));
        });
        above = lines[i];
    }
}

void WyxClassListBaseCell::showOrganiser(const std::string& organiser) {
    orgLabel_->setText("主办单位:" + organiser);
}

// Sets both texts on each call, so a date that is too short clears what a reused row showed
// before.
void WyxClassListBaseCell::showBadge(const std::string& startDate) {
    yaerLabel_->setText(WyxClassListBadge::yearOf(startDate));
    monthLabel_->setText(WyxClassListBadge::monthOf(startDate));
}
