#pragma once

#include <memory>
#include <vector>

#include "platform/ui/NavigationBar.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WeakRef.h"

namespace platform {

class NavigationController;
class ScreenEdgePanGestureRecognizer;
class Toolbar;
class GestureRecognizer;
class ViewControllerAnimatedTransitioning;

enum class NavigationControllerOperation { None = 0, Push, Pop };

// The navigation controller's listener; all optional. Will-show comes after the coming page's
// will-appear, did-show after its did-appear. An animator it gives runs an animated push or pop.
class NavigationControllerDelegate {
  public:
    virtual ~NavigationControllerDelegate() = default;
    virtual std::shared_ptr<ViewControllerAnimatedTransitioning>
    navigationController_animationControllerForOperation(NavigationController& nav,
                                                         NavigationControllerOperation operation,
                                                         ViewController& from, ViewController& to) {
        return nullptr;
    }
    virtual void navigationController_willShowViewController(NavigationController& nav,
                                                             ViewController& page, bool animated) {}
    virtual void navigationController_didShowViewController(NavigationController& nav,
                                                            ViewController& page, bool animated) {}
};

// A stack of pages under a navigation bar. The stack changes at once; on screen, the pages
// change through a PageTransition (will/did disappear and appear in the platform's order, the
// views swapped after it). A page being popped is out of the stack but still has its navigation
// controller until its did-disappear, as on the platform. Off screen, only the stack changes and
// the top page comes on screen with the controller.
class NavigationController : public ViewController {
  public:
    static constexpr double kStatusBarHeight = 20;

    NavigationController();
    explicit NavigationController(std::shared_ptr<ViewController> root);

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> pages, bool animated);
    void pushViewController(std::shared_ptr<ViewController> page, bool animated);
    std::shared_ptr<ViewController> popViewControllerAnimated(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToViewController(const ViewController* page,
                                                                     bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRootViewControllerAnimated(bool animated);
    ViewController* topViewController() const;
    // The top page, or what it presents.
    ViewController* visibleViewController() const;

    NavigationBar& navigationBar() { return *bar_; }
    const std::shared_ptr<NavigationBar>& navigationBarPointer() const { return bar_; }
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated);

    // The toolbar at the bottom, hidden until a page shows it; it shows the top page's
    // toolbarItems over the bottom of the page (NavigationController+Toolbar.cpp).
    Toolbar& toolbar();
    bool isToolbarHidden() const { return toolbarHidden_; }
    void setToolbarHidden(bool hidden, bool animated);
    // The top page's items onto the toolbar.
    void updateToolbarItems(bool animated);

    std::shared_ptr<NavigationControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(WeakRef<NavigationControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    // The back swipe: a left-edge pan on this controller's view that pops the top page when
    // it ends past half the width. Until a page sets its own delegate, the controller answers
    // that it begins only over a page that can go back.
    const std::shared_ptr<ScreenEdgePanGestureRecognizer>& interactivePopGestureRecognizer() const {
        return interactivePop_;
    }

    // Where the top page's view goes: below an opaque bar, under a translucent or hidden one.
    Rect contentFrame();
    // Some page on the stack hides the tab bar.
    bool hidesBottomBar() const;

    ~NavigationController() override;
    void loadView() override;
    std::vector<ViewController*> appearanceChildren() override;

  private:
    class ContainerView;
    class PopGestureAnswers;
    void handleInteractivePop(GestureRecognizer& recognizer);
    bool onScreen();
    void installView(const std::shared_ptr<ViewController>& page);
    void layoutContents();
    void stackChanged();
    using Pages = std::vector<std::shared_ptr<ViewController>>;
    // From the old top to the new one; `leaving` go off the stack (did-move to none at the end),
    // `arriving` came onto it (did-move to this at the end).
    void transition(const std::shared_ptr<ViewController>& from,
                    const std::shared_ptr<ViewController>& to, bool animated, Pages leaving,
                    Pages arriving);
    void customTransition(const std::shared_ptr<ViewControllerAnimatedTransitioning>& animator,
                          const std::shared_ptr<ViewController>& from,
                          const std::shared_ptr<ViewController>& to, Pages leaving, Pages arriving);
    // Off screen: the same bookkeeping at once.
    static void settle(ViewController* nav, const Pages& leaving, const Pages& arriving);
    bool contains(const ViewController* page) const;

    std::vector<std::shared_ptr<ViewController>> stack_;
    std::shared_ptr<NavigationBar> bar_;
    bool barHidden_ = false;
    void layoutToolbar();
    std::shared_ptr<Toolbar> toolbar_;
    bool toolbarHidden_ = true;
    WeakRef<NavigationControllerDelegate> delegate_;
    std::shared_ptr<ScreenEdgePanGestureRecognizer> interactivePop_;
    std::shared_ptr<PopGestureAnswers> popAnswers_;
};

}  // namespace platform
