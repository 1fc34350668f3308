/*
 * Hosts the pick-up and drop-off pages under one segmented bar. The opener's setClassId stores the
 * class, builds the bar, selects a segment and runs the same handler that a tap on the bar runs.
 * That handler makes the chosen page on first use, then brings it forward and hides the other. The
 * bar's colour follows the navigation bar each time the page appears.
 */
#include "app/transfer/pages/KibPickSendViewController.h"

#include "app/session/extensions/UINavigationController_Extension.h"
#include "app/transfer/pages/KibPickViewController.h"
#include "app/transfer/pages/KibSendViewController.h"
#include "app/transfer/views/KibTransferLook.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SegmentedControl.h"

namespace {

const platform::Color kModuleBlue = platform::Color::fromRGB255(3, 169, 244);

}  // namespace

void KibPickSendViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    setTitle(kTitle);
    navigationItem().setTitle(kTitle);
    setLeftBarButtonBack();
}

void KibPickSendViewController::viewWillAppear(bool animated) {
    TemplateViewController::viewWillAppear(animated);
    auto* navigation = navigationController();
    if (!navigation) return;
    UINavigationController_Extension::setNavigationBarBarTintColor(*navigation, kModuleBlue);
    // The segment bar does not exist until setClassId has run. Its colour is read back from the
    // navigation bar so that the two look like one strip.
    if (segmentView_) segmentView_->setBackgroundColor(navigation->navigationBar().barTintColor());
}

void KibPickSendViewController::initView() {
    const double width = KibTransferLook::screenWidth();
    segmentView_ = std::make_shared<platform::View>(platform::Rect{0, 0, width, kBarHeight});
    segControl_ =
        std::make_shared<platform::SegmentedControl>(std::vector<std::string>{"接站", "送站"});
    // Ten points are left free at each side, and 5 above and below within the 40-point bar.
    segControl_->setFrame({10, 5, width - 20, 30});
    segControl_->setTintColor(platform::Color::whiteColor());
    segControl_->setBackgroundColor(platform::Color::clearColor());
    segControl_->addTarget(this, &KibPickSendViewController::didSegControlValueChanged,
                           platform::control_events::ValueChanged);
    segmentView_->addSubview(segControl_);
    view()->addSubview(segmentView_);
}

void KibPickSendViewController::setClassId(const std::string& classId, bool showPick) {
    // Stored before a segment is shown, because showSegment passes it to the page it makes.
    classId_ = classId;
    initView();
    segControl_->setSelectedSegmentIndex(showPick ? 0 : 1);
    // Called directly so that the first page is put up without waiting for a tap.
    didSegControlValueChanged();
}

// The page is taken by reference to the member, so a page made here stays in pickVC_ or sendVC_
// and later showings skip the setup. The template can be defined in this file because both of its
// uses are here.
template <class Page>
void KibPickSendViewController::showSegment(std::shared_ptr<Page>& page,
                                            platform::ViewController* other) {
    if (!page) {
        page = platform::make<Page>();
        // The order follows view controller containment: add the child, place its view, then tell
        // it that it has moved. The class comes last, when the page is already in place.
        addChildViewController(page);
        page->view()->setFrame(
            {0, kBarHeight, KibTransferLook::screenWidth(), KibTransferLook::screenHeight()});
        view()->addSubview(page->view());
        page->didMoveToParentViewController(this);
        page->setClassId(classId_);
    }
    // Null until the other segment has been shown for the first time.
    if (other) other->view()->setHidden(true);
    page->view()->setHidden(false);
    view()->bringSubviewToFront(page->view().get());
}

void KibPickSendViewController::didSegControlValueChanged() {
    // Without a control the index is -1, which matches neither segment, so nothing changes.
    const long index = segControl_ ? segControl_->selectedSegmentIndex() : -1;
    if (index == 0) showSegment(pickVC_, sendVC_.get());
    if (index == 1) showSegment(sendVC_, pickVC_.get());
}
