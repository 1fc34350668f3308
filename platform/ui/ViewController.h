#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Responder.h"
#include "platform/ui/Size.h"
#include "platform/ui/WeakRef.h"

namespace platform {

class BarButtonItem;
class NavigationController;
class NavigationItem;
class TabBarController;
class TabBarItem;
class View;
class ViewControllerTransitionCoordinator;
class ViewControllerTransitioningDelegate;
class Window;

enum class ModalPresentationStyle {
    FullScreen = 0,
    PageSheet,
    FormSheet,
    CurrentContext,
    Custom,
    OverFullScreen,
    OverCurrentContext,
    Popover,
    None = -1,
};

enum class ModalTransitionStyle { CoverVertical = 0, FlipHorizontal, CrossDissolve, PartialCurl };

enum class StatusBarStyle { Default = 0, LightContent = 1 };

using InterfaceOrientationMask = unsigned;
namespace interface_orientation_mask {
constexpr InterfaceOrientationMask Portrait = 1 << 1;
constexpr InterfaceOrientationMask LandscapeLeft = 1 << 4;
constexpr InterfaceOrientationMask LandscapeRight = 1 << 3;
constexpr InterfaceOrientationMask PortraitUpsideDown = 1 << 2;
constexpr InterfaceOrientationMask AllButUpsideDown = Portrait | LandscapeLeft | LandscapeRight;
}  // namespace interface_orientation_mask

// A page. Made through make<T>(…): the constructor, then the creation hook didCreate(). Its
// view is loaded on first access of view(): loadView(), then viewDidLoad(). It is told
// will/did appear each time it comes on screen and will/did disappear each time it leaves or
// is covered (push, full-screen presentation, a container switching), in the platform's order:
// the leaving page's will-disappear, the coming page's will-appear, then (after the transition,
// on the main run loop) the leaving page's did-disappear and the coming page's did-appear.
class ViewController : public Responder {
  public:
    using Completion = std::function<void()>;
    // Pushes, pops, presentations and dismissals that animate take this long.
    static constexpr double kTransitionDuration = 0.3;

    ViewController();
    ~ViewController() override;

    // The view, loaded on first access.
    const std::shared_ptr<View>& view();
    bool isViewLoaded() const { return static_cast<bool>(view_); }
    // For loadView: the page's root view.
    void setView(std::shared_ptr<View> view);
    // Makes a plain view over the screen.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) {}
    virtual void viewDidAppear(bool animated) {}
    virtual void viewWillDisappear(bool animated) {}
    virtual void viewDidDisappear(bool animated) {}
    virtual void viewWillLayoutSubviews() {}
    virtual void viewDidLayoutSubviews() {}
    virtual void didReceiveMemoryWarning() {}

    const std::string& title() const { return title_; }
    // Also the navigation item's and the tab item's title, as on the platform.
    virtual void setTitle(std::string title);
    NavigationItem& navigationItem();
    TabBarItem& tabBarItem();
    void setTabBarItem(std::shared_ptr<TabBarItem> item);

    // Containment.
    ViewController* parentViewController() const { return parent_; }
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const {
        return children_;
    }
    // Calls the child's willMoveToParentViewController(this); the caller calls its did-move.
    void addChildViewController(std::shared_ptr<ViewController> child);
    // Calls didMoveToParentViewController(null); the caller calls will-move first.
    void removeFromParentViewController();
    virtual void willMoveToParentViewController(ViewController* parent) {}
    virtual void didMoveToParentViewController(ViewController* parent) {}
    NavigationController* navigationController() const;
    TabBarController* tabBarController() const;
    // What the navigation controller's toolbar shows while this page is on top.
    const std::vector<std::shared_ptr<BarButtonItem>>& toolbarItems() const {
        return toolbarItems_;
    }
    void setToolbarItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);

    // Presentation. A page presents from the root of its container chain; a page that already
    // presents one, or is not on screen, refuses (the completion does not run). Dismissing a
    // page that presents nothing dismisses the page itself (or the presented container it is
    // in), with everything above it. A page may answer a dismiss sent to it in its own way; the
    // dismiss a page's child or presented page passes on reaches the presenter's own steps, not
    // this answer.
    void presentViewController(std::shared_ptr<ViewController> page, bool animated,
                               Completion completion);
    virtual void dismissViewControllerAnimated(bool animated, Completion completion);
    std::shared_ptr<ViewController> presentedViewController() const { return presented_; }
    ViewController* presentingViewController() const;
    bool isBeingPresented() const { return beingPresented_; }
    bool isBeingDismissed() const { return beingDismissed_; }
    bool isMovingToParentViewController() const { return movingTo_; }
    bool isMovingFromParentViewController() const { return movingFrom_; }
    ModalPresentationStyle modalPresentationStyle() const { return presentationStyle_; }
    void setModalPresentationStyle(ModalPresentationStyle style) { presentationStyle_ = style; }
    ModalTransitionStyle modalTransitionStyle() const { return transitionStyle_; }
    void setModalTransitionStyle(ModalTransitionStyle style) { transitionStyle_ = style; }
    bool definesPresentationContext() const { return definesContext_; }
    void setDefinesPresentationContext(bool defines) { definesContext_ = defines; }
    // Asked for a custom animator when this page is presented or dismissed, animated; held
    // weakly, as on the platform.
    std::shared_ptr<ViewControllerTransitioningDelegate> transitioningDelegate() const {
        return transitioningDelegate_.lock();
    }
    void setTransitioningDelegate(WeakRef<ViewControllerTransitioningDelegate> delegate) {
        transitioningDelegate_ = std::move(delegate);
    }

    // Flags and questions the platform asks.
    bool hidesBottomBarWhenPushed() const { return hidesBottomBar_; }
    void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBar_ = hides; }
    bool automaticallyAdjustsScrollViewInsets() const { return adjustsInsets_; }
    void setAutomaticallyAdjustsScrollViewInsets(bool adjusts) { adjustsInsets_ = adjusts; }
    virtual bool shouldAutorotate() const { return true; }
    virtual InterfaceOrientationMask supportedInterfaceOrientations() const {
        return interface_orientation_mask::AllButUpsideDown;
    }
    // The interface turns and the page's view takes this size. The platform's answer passes it on
    // to the child pages and the presented page; a page that overrides it calls it too.
    virtual void viewWillTransitionToSize(Size size,
                                          ViewControllerTransitionCoordinator& coordinator);
    virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::Default; }
    virtual bool prefersStatusBarHidden() const { return false; }

    // On screen: between did-appear and will-disappear.
    bool isVisible() const { return appearance_ == Appearance::Appeared; }
    // Off the screen or on its way off: from will-disappear until the next will-appear.
    bool isOffScreen() const {
        return appearance_ == Appearance::Disappearing || appearance_ == Appearance::Disappeared;
    }

    // For containers: tells this page (and the children that follow it) it starts or ends
    // coming on or leaving the screen. A repeated call in the same direction does nothing.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    // The children whose appearance follows this page's: by default those whose views are in
    // this page's view.
    virtual std::vector<ViewController*> appearanceChildren();

    Responder* nextResponder() const override;
    Window* responderWindow() const override;

    // For containers, which keep their own child lists.
    void setMovingToParent(bool moving) { movingTo_ = moving; }
    void setMovingFromParent(bool moving) { movingFrom_ = moving; }

  private:
    friend class Window;
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    ViewController* presentationRoot();
    void finishPresentation(const std::shared_ptr<ViewController>& page, bool coversPresenter,
                            Completion completion);
    void dismissPresented(bool animated, Completion completion);

    std::shared_ptr<View> view_;
    std::string title_;
    std::shared_ptr<NavigationItem> navigationItem_;
    std::vector<std::shared_ptr<BarButtonItem>> toolbarItems_;
    std::shared_ptr<TabBarItem> tabBarItem_;
    ViewController* parent_ = nullptr;
    std::vector<std::shared_ptr<ViewController>> children_;
    std::shared_ptr<ViewController> presented_;
    WeakRef<ViewController> presenting_;
    bool presentedCoversPresenter_ = false;
    bool beingPresented_ = false;
    bool beingDismissed_ = false;
    bool movingTo_ = false;
    bool movingFrom_ = false;
    ModalPresentationStyle presentationStyle_ = ModalPresentationStyle::FullScreen;
    ModalTransitionStyle transitionStyle_ = ModalTransitionStyle::CoverVertical;
    bool definesContext_ = false;
    bool hidesBottomBar_ = false;
    bool adjustsInsets_ = true;
    Appearance appearance_ = Appearance::Disappeared;
    bool appearanceAnimated_ = false;
    WeakRef<ViewControllerTransitioningDelegate> transitioningDelegate_;
};

}  // namespace platform
