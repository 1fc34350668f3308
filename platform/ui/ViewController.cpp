/*
 * Runs the life of a page: loading its view, holding child pages, presenting and dismissing, and
 * passing on appearance calls. A parent owns its children and a presenter owns the page it
 * presents; the links back are a raw pointer and a weak one. Presenting and dismissing change
 * these links first, then hand PageTransition the leaving and coming pages along with steps that
 * alter the window and clean up at the end. Containers report appearance as a begin call followed
 * by an end call, and each page repeats it to the children that follow it.
 */
#include "platform/ui/ViewController.h"

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PageTransition.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TransitionContext.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {

ViewController::ViewController() = default;

// The view and the children can outlive the page through other shared pointers, so their raw
// pointers back to it are cleared here.
ViewController::~ViewController() {
    if (view_) view_->setViewController(nullptr, nullptr);
    for (auto& child : children_) child->parent_ = nullptr;
}

const std::shared_ptr<View>& ViewController::view() {
    if (!view_) {
        // An override of loadView() must not call view() before setView(): with view_ still null
        // it would come back here and recurse.
        loadView();
        // Covers an override of loadView() that set no view, so viewDidLoad() runs with a view in
        // place and may call view() itself.
        if (!view_) setView(std::make_shared<View>(Screen::mainScreen().bounds()));
        viewDidLoad();
    }
    return view_;
}

void ViewController::setView(std::shared_ptr<View> view) {
    // The old view is detached before it is replaced, since others may still hold it.
    if (view_) view_->setViewController(nullptr, nullptr);
    view_ = std::move(view);
    if (view_) view_->setViewController(this, this);
}

void ViewController::loadView() {
    setView(std::make_shared<View>(Screen::mainScreen().bounds()));
}

void ViewController::viewWillTransitionToSize(Size size,
                                              ViewControllerTransitionCoordinator& coordinator) {
    // A copy: a page may change its children while it hears of the turn.
    const auto children = children_;
    for (const auto& child : children) child->viewWillTransitionToSize(size, coordinator);
    // The local shared pointer keeps the presented page alive through the call even if it is
    // dismissed meanwhile.
    if (auto presented = presented_) presented->viewWillTransitionToSize(size, coordinator);
}

void ViewController::setTitle(std::string title) {
    // Stored first because the two accessors below create missing items from title_. Setting a
    // title therefore creates both items, even for a page in no bar.
    title_ = std::move(title);
    navigationItem().setTitle(title_);
    tabBarItem().setTitle(title_);
    // As on the platform, the root page's title also names the tab of its stack; pages pushed
    // over it (and pages inside them) leave the tab as it is.
    auto* nav = navigationController();
    // Only the tab item of the navigation controller changes; its own title_ stays as it was.
    if (nav && !nav->viewControllers().empty() && nav->viewControllers().front().get() == this)
        nav->tabBarItem().setTitle(title_);
}

NavigationItem& ViewController::navigationItem() {
    if (!navigationItem_) navigationItem_ = std::make_shared<NavigationItem>(title_);
    return *navigationItem_;
}

TabBarItem& ViewController::tabBarItem() {
    if (!tabBarItem_) {
        tabBarItem_ = std::make_shared<TabBarItem>();
        tabBarItem_->setTitle(title_);
    }
    return *tabBarItem_;
}

void ViewController::setTabBarItem(std::shared_ptr<TabBarItem> item) {
    // The item keeps the title it came with until the next setTitle().
    tabBarItem_ = std::move(item);
}

void ViewController::addChildViewController(std::shared_ptr<ViewController> child) {
    if (!child || child.get() == this) return;
    // Adding a child again to the same parent does nothing: no hook runs and its place in the list
    // stays.
    if (child->parent_ == this) return;
    if (child->parent_) child->removeFromParentViewController();
    // Runs before parent_ is set, so inside the hook parentViewController() does not yet return
    // the new parent.
    child->willMoveToParentViewController(this);
    child->parent_ = this;
    children_.push_back(std::move(child));
}

void ViewController::removeFromParentViewController() {
    ViewController* parent = parent_;
    if (!parent) return;
    auto& list = parent->children_;
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == this; });
    if (it == list.end()) return;
    // The list may hold the last reference to this page; keep makes it survive until the hook
    // below has returned.
    std::shared_ptr<ViewController> keep = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    didMoveToParentViewController(nullptr);
}

// The search starts at the parent, so a navigation controller does not find itself, and the
// nearest one wins when they are nested.
NavigationController* ViewController::navigationController() const {
    for (ViewController* p = parent_; p; p = p->parent_) {
        if (auto* nav = dynamic_cast<NavigationController*>(p)) return nav;
    }
    return nullptr;
}

TabBarController* ViewController::tabBarController() const {
    for (ViewController* p = parent_; p; p = p->parent_) {
        if (auto* tabs = dynamic_cast<TabBarController*>(p)) return tabs;
    }
    return nullptr;
}

// Starts at the page itself and climbs, so a child deep inside a presented container gets that
// container's presenter.
ViewController* ViewController::presentingViewController() const {
    for (const ViewController* v = this; v; v = v->parent_) {
        if (auto presenter = v->presenting_.lock()) return presenter.get();
    }
    return nullptr;
}

ViewController* ViewController::presentationRoot() {
    ViewController* root = this;
    while (root->parent_) root = root->parent_;
    return root;
}

void ViewController::presentViewController(std::shared_ptr<ViewController> page, bool animated,
                                           Completion completion) {
    auto& app = Application::sharedApplication();
    // A page with a parent is refused because it belongs to a container. presenting_ is cleared
    // only when a dismissal finishes, so a page still on its way out is refused too.
    if (!page || page.get() == this || page->parent_ || page->presenting_.lock()) {
        app.warn("Application tried to present a page that is already shown.");
        return;
    }
    // For a page inside a navigation controller inside a tab controller, the tab controller
    // becomes the presenter and holds presented_.
    ViewController* presenter = presentationRoot();
    if (presenter->presented_) {
        app.warn("Attempt to present a page on a page which is already presenting.");
        return;
    }
    Window* window = presenter->isViewLoaded() ? presenter->view_->window() : nullptr;
    if (!window) {
        app.warn("Attempt to present a page on a page whose view is not in the window hierarchy.");
        return;
    }
    const auto style = page->presentationStyle_;
    // Every other style counts as covering, so PageSheet takes the presenter's view out of the
    // window at the end just as FullScreen does.
    const bool covers = style != ModalPresentationStyle::OverFullScreen &&
                        style != ModalPresentationStyle::OverCurrentContext &&
                        style != ModalPresentationStyle::Custom;
    // Held by the finish step, so the presenter lives until the transition ends.
    auto self = sharedFrom(presenter);
    presenter->presented_ = page;
    presenter->presentedCoversPresenter_ = covers;
    page->presenting_ = presenter;
    page->beingPresented_ = true;
    PageTransition::Pages leaving;
    if (covers) leaving.push_back(self);
    auto finish = [self, page, covers] {
        page->beingPresented_ = false;
        // A covered page leaves the window until its presented page goes.
        if (covers && self && self->presented_ == page) self->view_->removeFromSuperview();
    };
    auto custom = page->transitioningDelegate();
    // The delegate receives the page, the root that presents it and the page that asked, which
    // differ when a child asks.
    auto animator = animated && custom ? custom->animationControllerForPresentedController(
                                             *page, *presenter, *this)
                                       : nullptr;
    if (animator) {
        // The animator puts the presented page's view into the window.
        TransitionContextParts parts{self, page, sharedFrom<View>(window), {}, window->bounds()};
        // A presenter that is not covered stays where it is, so its final frame is its current
        // one.
        if (!covers) parts.fromFinalFrame = self->view_->frame();
        PageTransition::runCustom(leaving, {page}, animator, std::move(parts), nullptr,
                                  std::move(finish), std::move(completion));
        return;
    }
    PageTransition::run(
        leaving, {page}, animated,
        [window, page] {
            page->view()->setFrame(window->bounds());
            window->addSubview(page->view());
        },
        std::move(finish), std::move(completion));
}

void ViewController::dismissViewControllerAnimated(bool animated, Completion completion) {
    if (presented_) {
        dismissPresented(animated, std::move(completion));
        return;
    }
    // A child page presents through its container, so it dismisses what the container shows.
    if (ViewController* root = presentationRoot(); root != this && root->presented_) {
        root->dismissPresented(animated, std::move(completion));
        return;
    }
    // Nothing is presented from here, so the nearest page upwards that was itself presented is
    // dismissed. If there is none, nothing happens and the completion does not run.
    for (ViewController* v = this; v; v = v->parent_) {
        if (auto presenter = v->presenting_.lock()) {
            presenter->dismissPresented(animated, std::move(completion));
            return;
        }
    }
}

void ViewController::dismissPresented(bool animated, Completion completion) {
    std::vector<std::shared_ptr<ViewController>> chain;
    // Gathers the whole stack from the bottom up: if A presents B and B presents C, dismissing
    // from A gives B, C. All of them go, but only C, the topmost, is named as leaving and asked
    // for an animator.
    for (auto p = presented_; p; p = p->presented_) chain.push_back(p);
    // Reached when a second dismiss arrives during the first: presented_ is already null, so it
    // ends here without running its completion.
    if (chain.empty()) return;
    auto self = sharedFrom(this);
    const bool covered = presentedCoversPresenter_;
    Window* window = chain.front()->isViewLoaded() ? chain.front()->view_->window() : nullptr;
    for (const auto& p : chain) p->beingDismissed_ = true;
    // Cleared before the transition starts; from here the copies in chain keep the pages alive
    // until the finish step has run.
    presented_ = nullptr;
    PageTransition::Pages leaving{chain.back()};
    PageTransition::Pages coming;
    if (covered) coming.push_back(self);
    const std::shared_ptr<View> lowest = chain.front()->view_;
    auto finish = [chain] {
        for (const auto& p : chain) {
            if (p->view_) p->view_->removeFromSuperview();
            // The links between the dismissed pages hold until this point, so
            // presentingViewController() still answers during the transition.
            p->presenting_ = nullptr;
            p->presented_ = nullptr;
            p->beingDismissed_ = false;
        }
    };
    auto custom = chain.back()->transitioningDelegate();
    auto animator = animated && custom && window
                        ? custom->animationControllerForDismissedController(*chain.back())
                        : nullptr;
    if (animator) {
        // The animator puts the page below back into the window.
        TransitionContextParts parts{
            chain.back(), self, sharedFrom<View>(window), {}, window->bounds()};
        PageTransition::runCustom(leaving, coming, animator, std::move(parts), nullptr,
                                  std::move(finish), std::move(completion));
        return;
    }
    PageTransition::run(
        leaving, coming, animated,
        [self, window, lowest, covered] {
            if (!covered || !window || !self || self->view_->window()) return;
            self->view_->setFrame(window->bounds());
            // Placed under the lowest dismissed view, so the leaving page stays in front while it
            // moves away.
            window->insertSubview_belowSubview(self->view_, lowest.get());
        },
        std::move(finish), std::move(completion));
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    if (appearing) {
        // Only a change of direction passes. A page told to leave while still Appearing goes to
        // Disappearing, and its did-appear never runs for that turn.
        if (appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared) return;
        appearance_ = Appearance::Appearing;
        appearanceAnimated_ = animated;
        // Loads the view if needed, so viewDidLoad() comes before viewWillAppear() and the child
        // check below has a view to test against.
        view();
        viewWillAppear(animated);
    } else {
        if (appearance_ == Appearance::Disappearing || appearance_ == Appearance::Disappeared)
            return;
        appearance_ = Appearance::Disappearing;
        appearanceAnimated_ = animated;
        viewWillDisappear(animated);
    }
    // Children come after the page's own hook, so views that hook adds are counted. Each child
    // checks its own state and ignores a repeat.
    for (ViewController* child : appearanceChildren()) {
        child->beginAppearanceTransition(appearing, animated);
    }
}

void ViewController::endAppearanceTransition() {
    if (appearance_ == Appearance::Appearing) {
        appearance_ = Appearance::Appeared;
        // Uses the flag saved by the begin call, since the end call is not told whether the change
        // was animated.
        viewDidAppear(appearanceAnimated_);
    } else if (appearance_ == Appearance::Disappearing) {
        appearance_ = Appearance::Disappeared;
        viewDidDisappear(appearanceAnimated_);
    } else {
        // An end without a matching begin stops here and does not reach the children.
        return;
    }
    for (ViewController* child : appearanceChildren()) child->endAppearanceTransition();
}

// Reads view_ directly, so asking does not load any view; a child with no view yet is left out.
// The pointers do not own the children.
std::vector<ViewController*> ViewController::appearanceChildren() {
    std::vector<ViewController*> shown;
    if (!view_) return shown;
    for (const auto& child : children_) {
        if (child->view_ && child->view_->isDescendantOfView(view_.get()))
            shown.push_back(child.get());
    }
    return shown;
}

Responder* ViewController::nextResponder() const {
    // Passes over the page's own view to the one that contains it. An unloaded page gives null and
    // is not loaded for the question.
    return view_ ? view_->superviewPointer() : nullptr;
}

Window* ViewController::responderWindow() const {
    return view_ ? view_->window() : nullptr;
}

}  // namespace platform
