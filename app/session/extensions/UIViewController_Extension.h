#pragma once

#include "platform/ui/ViewController.h"

class UIViewController_Extension {
  public:
    // Asked while the page leaves the screen: it is no longer among its navigation
    // controller's pages. False for a page in no navigation controller.
    static bool willBePopped(const platform::ViewController& page);
};
