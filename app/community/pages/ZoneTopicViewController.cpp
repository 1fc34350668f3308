#include "app/community/pages/ZoneTopicViewController.h"

#include "app/community/ZoneMenuManager.h"
#include "app/community/pages/ZoneCommonTopicViewController.h"
#include "app/community/pages/ZoneGreatTopicViewController.h"
#include "app/community/pages/ZoneSearchTopicViewController.h"
#include "app/community/pages/ZoneTopicCategoryViewController.h"
#include "app/community/pages/ZoneTopicSocialActions.h"
#include "app/framework/base/KibPageFit.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/StatusOverlay.h"

ZoneTopicViewController::~ZoneTopicViewController() {
    if (categoryObservation_)
        ZoneMenuManager::shared()->categoryIdObservable().removeObserver(*categoryObservation_);
    if (segmentObservation_)
        segmentControl_->selectedSegmentIndexObservable().removeObserver(*segmentObservation_);
}

void ZoneTopicViewController::initNavigationBar() {
    setLeftBarButtonBack();
}

void ZoneTopicViewController::viewDidLoad() {
    TemplateViewController::viewDidLoad();
    initNavigationBar();
    KibPageFit::standBelowBars(*view());
    const double width = view()->bounds().width();
    auto bar = std::make_shared<platform::View>(platform::Rect{0, 0, width, kSegmentBarHeight});
    bar->setBackgroundColor(platform::Color::colorWithWhite(0.098));
    KibPageFit::staysAtTop(*bar);
    segmentControl_ = std::make_shared<platform::SegmentedControl>(std::vector<std::string>{
        ZoneTopicSocialActions::localized("Topic"), ZoneTopicSocialActions::localized("Great"),
        ZoneTopicSocialActions::localized("Category")});
    segmentControl_->setFrame({10, 5, width - 20, 30});
    segmentControl_->setTintColor(platform::Color::colorWithWhite(0.467));
    platform::TextAttributes selected;
    selected.foregroundColor = platform::Color::whiteColor();
    segmentControl_->setTitleTextAttributes(selected, platform::control_state::Selected);
    segmentControl_->addTarget(this, &ZoneTopicViewController::segmentAction,
                               platform::control_events::ValueChanged);
    bar->addSubview(segmentControl_);
    view()->addSubview(bar);
    const double height = view()->bounds().height() - kSegmentBarHeight;
    containerView_ =
        std::make_shared<platform::View>(platform::Rect{0, kSegmentBarHeight, width, height});
    KibPageFit::fills(*containerView_);
    view()->addSubview(containerView_);
    commonTopicVC_ = platform::make<ZoneCommonTopicViewController>();
    addPage(commonTopicVC_);
    topicCategoryVC_ = platform::make<ZoneTopicCategoryViewController>();
    addPage(topicCategoryVC_);
    segmentControl_->setSelectedSegmentIndex(0);
    show(0);
    platform::WeakRef<ZoneTopicViewController> weak(this);
    categoryObservation_ = ZoneMenuManager::shared()->categoryIdObservable().observe(
        [weak](const std::optional<std::string>&,
               const std::optional<std::optional<std::string>>&) {
            if (auto page = weak.lock()) page->segmentControl_->setSelectedSegmentIndex(0);
        });
    segmentObservation_ = segmentControl_->selectedSegmentIndexObservable().observe(
        [weak](const long& segment, const std::optional<long>&) {
            if (auto page = weak.lock()) page->show(segment);
        });
}

void ZoneTopicViewController::addPage(const std::shared_ptr<platform::ViewController>& page) {
    addChildViewController(page);
    page->view()->setFrame(containerView_->bounds());
    KibPageFit::fills(*page->view());
    containerView_->addSubview(page->view());
    page->didMoveToParentViewController(this);
}

void ZoneTopicViewController::segmentAction(platform::SegmentedControl& control) {
    show(control.selectedSegmentIndex());
}

void ZoneTopicViewController::show(long segment) {
    if (segment == 1 && !greatTopicVC_) {
        greatTopicVC_ = platform::make<ZoneGreatTopicViewController>();
        addPage(greatTopicVC_);
    }
    const std::shared_ptr<platform::ViewController> pages[] = {commonTopicVC_, greatTopicVC_,
                                                               topicCategoryVC_};
    if (segment < 0 || segment > 2) return;
    // The pages behind keep their rows; hidden, they take no taps meant for the front one.
    for (long i = 0; i < 3; ++i)
        if (pages[i]) pages[i]->view()->setHidden(i != segment);
    containerView_->bringSubviewToFront(pages[segment]->view().get());
}

void ZoneTopicViewController::searchTopic(bool searching) {
    if (!searching) {
        if (searchTopicVC_) searchTopicVC_->cancelSearch();
        return;
    }
    if (!searchTopicVC_) {
        searchTopicVC_ = platform::make<ZoneSearchTopicViewController>();
        searchTopicVC_->setCircleId(ZoneMenuManager::shared()->circleId());
        addChildViewController(searchTopicVC_);
        searchTopicVC_->view()->setFrame(view()->bounds());
        KibPageFit::fills(*searchTopicVC_->view());
        view()->addSubview(searchTopicVC_->view());
        searchTopicVC_->didMoveToParentViewController(this);
    }
    searchTopicVC_->beginSearch();
}

void ZoneTopicViewController::viewWillDisappear(bool animated) {
    TemplateViewController::viewWillDisappear(animated);
    platform::StatusOverlay::dismiss();
}
