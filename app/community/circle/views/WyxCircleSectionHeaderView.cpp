/*
 * Builds a section title bar with an optional button and forwards the button's tap to a block. The
 * builder is registered by layout name, the factory loads the view through that name, and the
 * button calls back into the view, which runs whatever block was set last.
 */
#include "app/community/circle/views/WyxCircleSectionHeaderView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

using platform::Rect;

// The layout: the title at the left, the more button at the right, on white.
struct WyxCircleSectionHeaderViewLayout {
    static platform::Nib::Objects build(platform::Object*) {
        auto view = std::make_shared<WyxCircleSectionHeaderView>();
        view->setBackgroundColor(platform::Color::whiteColor());
        auto title = std::make_shared<platform::Label>(Rect(15, 10, 200, 20));
        title->setFont(platform::Font::boldSystemFontOfSize(15));
        auto more = platform::Button::buttonWithType(platform::ButtonType::Custom);
        more->setFrame(Rect(315, 5, 50, 30));
        // Keeps the button 10 points from the right edge at any width: at 375 it starts at 315, at
        // 414 it starts at 354.
        more->setAutoresizingMask(platform::autoresizing::FlexibleLeftMargin);
        more->setTitle(std::string(WyxCircleSectionHeaderView::kMoreTitle),
                       platform::control_state::Normal);
        more->setTitleColor(platform::Color::grayColor(), platform::control_state::Normal);
        more->addTarget(view.get(), &WyxCircleSectionHeaderView::moreBtnClicked,
                        platform::control_events::TouchUpInside);
        view->addSubview(title);
        view->addSubview(more);
        // These fields are weak, so the label and the button live on after build() only because
        // they were added as subviews.
        view->titleLabel_ = title;
        view->moreBtn_ = more;
        return {view};
    }
};

namespace {
// Must stay although nothing refers to it: its initialisation is what makes the layout known to
// viewFromXIB().
const platform::Nib::Registration kCircleSectionHeaderViewLayout(
    WyxCircleSectionHeaderView::kLayoutName, WyxCircleSectionHeaderViewLayout::build);
}  // namespace

WyxCircleSectionHeaderView::WyxCircleSectionHeaderView() : View(Rect(0, 0, 375, kHeight)) {}

// Null when the layout yields no object or its first object is of another type, so callers have to
// check the result.
std::shared_ptr<WyxCircleSectionHeaderView> WyxCircleSectionHeaderView::viewFromXIB() {
    const auto objects = platform::Nib::loadNibNamed(kLayoutName, nullptr);
    return objects.empty() ? nullptr
                           : std::dynamic_pointer_cast<WyxCircleSectionHeaderView>(objects.front());
}

// The flag is stored even when the button is gone, so showMoreBtn() reports what was last asked
// for and not what is on screen.
void WyxCircleSectionHeaderView::setShowMoreBtn(bool show) {
    showMoreBtn_ = show;
    if (auto more = moreBtn()) more->setHidden(!show);
}

void WyxCircleSectionHeaderView::moreBtnClicked() {
    if (!moreBtnBlock_) return;
    // A copy is run so that the block may set another block while it is still running.
    const auto block = moreBtnBlock_;
    block();
}
