/*
 * Shows one of two child lists stacked in the same area below a 50-point bar. The first segment
 * change makes both children through child(), which hands them the class, sign info and period
 * held at that moment, so these must be set before then. Later changes only reorder the two views:
 * the lists keep their rows and nothing is loaded again.
 */
#include "app/enrolment/attendance/WyxClassSubstituteContainerController.h"

#include "app/enrolment/attendance/WyxClassSubstituteLeftController.h"
#include "app/enrolment/attendance/WyxSignLook.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SegmentedControl.h"

namespace {

constexpr double kBarHeight = 50;

}  // namespace

void WyxClassSubstituteContainerController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    setLeftBarButtonBack();
    const double width = view()->bounds().size.width;
    auto bar = std::make_shared<platform::View>(platform::Rect{0, 0, width, kBarHeight});
    bar->setBackgroundColor(platform::Color::whiteColor());
    segControl_ =
        std::make_shared<platform::SegmentedControl>(std::vector<std::string>{"未签到", "已签到"});
    segControl_->setFrame({10, 15, width - 20, 30});
    segControl_->setTintColor(WyxSignLook::blue());
    segControl_->setSelectedSegmentIndex(0);
    segControl_->addTarget(this, &WyxClassSubstituteContainerController::segmentChanged,
                           platform::control_events::ValueChanged);
    bar->addSubview(segControl_);
    view()->addSubview(bar);
    platform::WeakRef<WyxClassSubstituteContainerController> weakSelf(this);
    // The first selection runs 0.1 s after loading, so the children are laid out from the bounds
    // the view has by then. The weak reference lets the page go away in the meantime.
    platform::RunLoop::main().postAfter(0.1, [weakSelf] {
        if (auto self = weakSelf.lock()) self->segmentChanged();
    });
}

void WyxClassSubstituteContainerController::setDayTimeKey(std::string key) {
    // The title is put together only here; a date set later does not show until this is called
    // again. The date "03月05日" and the period "上午" give "03月05日上午".
    dayTimeKey_ = std::move(key);
    navigationItem().setTitle(dateKey_ + dayTimeKey_);
}

template <class Child>
std::shared_ptr<Child> WyxClassSubstituteContainerController::child(std::shared_ptr<Child>& slot) {
    // The slot is a reference to leftVC_ or rightVC_, so each child is made once. Values set on
    // the container afterwards do not reach a child that already exists.
    if (slot) return slot;
    slot = platform::make<Child>();
    slot->setClassId(classId_);
    slot->setSignInfo(signInfo_);
    slot->setDayTimeKey(dayTimeKey_);
    addChildViewController(slot);
    const auto bounds = view()->bounds();
    // The frame comes first because fitToBounds lays the list out from the child's new bounds: in
    // a page 600 high the child starts at 50 and is 550 high.
    slot->view()->setFrame({0, kBarHeight, bounds.size.width, bounds.size.height - kBarHeight});
    slot->fitToBounds();
    view()->addSubview(slot->view());
    // The child comes on screen inside a container already shown, so it is told itself; its
    // list loads as it appears.
    slot->beginAppearanceTransition(true, false);
    slot->endAppearanceTransition();
    return slot;
}

std::shared_ptr<WyxClassSubstituteLeftController> WyxClassSubstituteContainerController::leftVC() {
    return child(leftVC_);
}

std::shared_ptr<WyxClassSubstituteRightController>
WyxClassSubstituteContainerController::rightVC() {
    return child(rightVC_);
}

void WyxClassSubstituteContainerController::segmentChanged() {
    const long index = segControl_->selectedSegmentIndex();
    // An index other than the two segments, such as no selection, leaves the views as they are.
    if (index != 0 && index != 1) return;
    // Both children are fetched whichever segment is chosen, so the hidden list is in place before
    // it is first switched to.
    auto left = leftVC();
    auto right = rightVC();
    if (index == 0) {
        view()->bringSubviewToFront(left->view().get());
    } else {
        view()->bringSubviewToFront(right->view().get());
    }
}
