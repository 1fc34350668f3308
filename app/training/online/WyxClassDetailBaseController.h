#pragma once

#include <memory>

#include "app/framework/base/WyxTemplateViewController.h"

class WyxRevClass;

// The base of the online class's tab pages and editors: it holds the class of the tab bar and
// gives every such page the standard back button, which at the root of a presented stack closes
// the whole presentation.
class WyxClassDetailBaseController : public WyxTemplateViewController {
  public:
    void viewDidLoad() override;
    void didBackButtonClicked() override;
    // Pushed on this page's stack with the bottom bar hidden while it is shown.
    virtual void pushViewController(const std::shared_ptr<platform::ViewController>& page,
                                    bool animated);

    const std::shared_ptr<WyxRevClass>& onlineClass() const { return onlineClass_; }
    virtual void setOnlineClass(std::shared_ptr<WyxRevClass> onlineClass);

  private:
    std::shared_ptr<WyxRevClass> onlineClass_;
};
