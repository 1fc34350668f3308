/*
 * Builds a two-half switch in code, registers it as the layout of its class name and runs its
 * selection. fromLayout loads that layout, awakeFromNib adds the divider and queues the first
 * selection, and layoutSubviews sizes the halves. A tap or the owner's updateView sets
 * selectIndex_ and bottomLineLeft_, and placeBottomLine turns the latter into the line's frame.
 * Only taps reach the callback.
 */
#include "app/people/containers/WyxMineCollectOrReviewContainerTopView.h"

#include "app/people/containers/WyxCommentsTitleView.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Nib.h"

using platform::Rect;

namespace {

constexpr double kWidth = 375;
constexpr double kHeight = 44;
constexpr double kLineHeight = 2;

}  // namespace

// A friend of the view, so that it can fill the private buttons and line that a nib's outlets
// would otherwise supply.
struct WyxMineCollectOrReviewContainerTopViewLayout {
    static platform::Nib::Objects build(platform::Object*) {
        auto view = std::make_shared<WyxMineCollectOrReviewContainerTopView>();
        view->setFrame(Rect(0, 0, kWidth, kHeight));
        view->setBackgroundColor(platform::Color::whiteColor());
        view->leftButton_ = std::make_shared<platform::Button>();
        view->rightButton_ = std::make_shared<platform::Button>();
        for (const auto& button : {view->leftButton_, view->rightButton_}) {
            button->setTitleColor(platform::Color::colorWithWhite(0.4),
                                  platform::control_state::Normal);
            button->setTitleColor(platform::Color::colorWithRed(0.004, 0.663, 0.949),
                                  platform::control_state::Selected);
            view->addSubview(button);
        }
        view->leftButton_->addTarget(view.get(),
                                     &WyxMineCollectOrReviewContainerTopView::leftButtonClicked,
                                     platform::control_events::TouchUpInside);
        view->rightButton_->addTarget(view.get(),
                                      &WyxMineCollectOrReviewContainerTopView::rightButtonClicked,
                                      platform::control_events::TouchUpInside);
        view->bottomLine_ = std::make_shared<platform::View>();
        view->bottomLine_->setBackgroundColor(platform::Color::colorWithRed(0.004, 0.663, 0.949));
        view->addSubview(view->bottomLine_);
        return {view};
    }
};

namespace {

// Registers the builder during static initialization, under the same name that fromLayout loads.
const platform::Nib::Registration kLayout(WyxMineCollectOrReviewContainerTopView::kClassName,
                                          WyxMineCollectOrReviewContainerTopViewLayout::build);

}  // namespace

std::shared_ptr<WyxMineCollectOrReviewContainerTopView>
WyxMineCollectOrReviewContainerTopView::fromLayout() {
    auto objects = platform::Nib::loadNibNamed(kClassName, nullptr);
    auto view =
        objects.empty()
            ? nullptr
            : std::dynamic_pointer_cast<WyxMineCollectOrReviewContainerTopView>(objects.back());
    // The fallback is a bare view without buttons or line, which is why the other methods test
    // those pointers before using them.
    return view ? view : std::make_shared<WyxMineCollectOrReviewContainerTopView>();
}

void WyxMineCollectOrReviewContainerTopView::awakeFromNib() {
    View::awakeFromNib();
    // Half a point wide and 18 high around the centre: in the 375 by 44 layout it stands at x
    // 187.25 and runs from y 13 to 31. The flexible side margins keep it in the middle when the
    // width changes.
    auto divider = std::make_shared<platform::View>(
        Rect(bounds().midX() - 0.25, bounds().midY() - 9, 0.5, 18));
    divider->setBackgroundColor(platform::Color::colorWithRed(0.8, 0.8, 0.8));
    divider->setAutoresizingMask(platform::autoresizing::FlexibleLeftMargin |
                                 platform::autoresizing::FlexibleRightMargin);
    addSubview(divider);
    // The view may be gone before the delay is over, so the queued block holds it weakly and then
    // does nothing.
    platform::WeakRef<WyxMineCollectOrReviewContainerTopView> weak(this);
    platform::RunLoop::main().postAfter(kFirstUpdateDelay, [weak] {
        if (auto view = weak.lock()) view->updateView(0);
    });
}

void WyxMineCollectOrReviewContainerTopView::layoutSubviews() {
    View::layoutSubviews();
    if (!leftButton_) return;
    const double half = bounds().width() / 2;
    // The buttons stop above the bottom line: in a height of 44 they take 42 and the line the last
    // 2.
    leftButton_->setFrame(Rect(0, 0, half, bounds().height() - kLineHeight));
    rightButton_->setFrame(Rect(half, 0, half, bounds().height() - kLineHeight));
    placeBottomLine();
}

// Shared by layout, the plain update and the animation, so the line's frame has one formula. The
// left edge comes from bottomLineLeft_, which must be set first.
void WyxMineCollectOrReviewContainerTopView::placeBottomLine() {
    if (!bottomLine_) return;
    bottomLine_->setFrame(
        Rect(bottomLineLeft_, bounds().height() - kLineHeight, bounds().width() / 2, kLineHeight));
}

void WyxMineCollectOrReviewContainerTopView::setButtonNames(std::vector<std::string> names) {
    buttonNames_ = std::move(names);
    // The names are kept whatever their number, but reach the buttons only when there are exactly
    // two and the buttons exist.
    if (buttonNames_.size() != 2 || !leftButton_) return;
    leftButton_->setTitle(buttonNames_[0], platform::control_state::Normal);
    rightButton_->setTitle(buttonNames_[1], platform::control_state::Normal);
}

void WyxMineCollectOrReviewContainerTopView::updateView(unsigned long index, bool animated) {
    selectIndex_ = index;
    if (leftButton_) leftButton_->setSelected(index == 0);
    // An index other than 0 counts as the right half, both here and for the line, while
    // selectIndex_ keeps the number as given.
    if (rightButton_) rightButton_->setSelected(index != 0);
    // The target is stored before anything moves, so a layout pass during the animation aims at
    // the same place. At a width of 375 the right half starts at 187.5.
    bottomLineLeft_ = index == 0 ? 0 : bounds().width() / 2;
    if (!animated) {
        placeBottomLine();
        return;
    }
    platform::WeakRef<WyxMineCollectOrReviewContainerTopView> weak(this);
    platform::View::animateWithDuration(
        WyxCommentsTitleView::kSpringDuration, 0, WyxCommentsTitleView::kSpringDamping,
        WyxCommentsTitleView::kSpringVelocity, 0,
        [weak] {
            if (auto view = weak.lock()) view->placeBottomLine();
        },
        nullptr);
}

void WyxMineCollectOrReviewContainerTopView::leftButtonClicked() {
    if (selectIndex_ == 0) return;
    updateView(0, true);
    // Called last, when the switch already shows the new side.
    if (buttonClicked_) buttonClicked_(0);
}

void WyxMineCollectOrReviewContainerTopView::rightButtonClicked() {
    if (selectIndex_ == 1) return;
    updateView(1, true);
    if (buttonClicked_) buttonClicked_(1);
}
