#pragma once

#include <memory>
#include <vector>

#include "platform/ui/TabBar.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WeakRef.h"

namespace platform {

class TabBarController;

// The tab bar controller's listener; both optional. Should-select may refuse a tab the user
// picked (code that selects is not asked).
class TabBarControllerDelegate {
  public:
    virtual ~TabBarControllerDelegate() = default;
    virtual bool tabBarController_shouldSelectViewController(TabBarController& tabs,
                                                             ViewController& page) {
        return true;
    }
    virtual void tabBarController_didSelectViewController(TabBarController& tabs,
                                                          ViewController& page) {}
};

// Pages side by side under a tab bar, one shown. The bar hides while the shown page is a
// navigation controller with a page on its stack that hides the bottom bar.
class TabBarController : public ViewController {
  public:
    TabBarController();
    ~TabBarController() override;

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return tabs_; }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> pages, bool animated);
    // None when there are no tabs.
    long selectedIndex() const { return tabs_.empty() ? -1 : selected_; }
    void setSelectedIndex(long index);
    ViewController* selectedViewController() const;
    void setSelectedViewController(const ViewController* page);
    // A tap on a tab: asks the delegate, selects, tells it. False when refused or out of range.
    bool selectTabByUser(long index);

    TabBar& tabBar() { return *bar_; }
    const std::shared_ptr<TabBar>& tabBarPointer() const { return bar_; }
    bool isTabBarShown();

    std::shared_ptr<TabBarControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(WeakRef<TabBarControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    // Where the shown page's view goes: the whole view under a translucent or hidden bar.
    Rect contentFrame();

    void loadView() override;
    std::vector<ViewController*> appearanceChildren() override;

  private:
    class ContainerView;
    void installView(const std::shared_ptr<ViewController>& page);
    void layoutContents();
    bool onScreen();
    void show(long index);

    std::vector<std::shared_ptr<ViewController>> tabs_;
    long selected_ = 0;
    std::shared_ptr<TabBar> bar_;
    WeakRef<TabBarControllerDelegate> delegate_;
};

}  // namespace platform
