#pragma once

// What the application delegate offers pages that end a flow outside the main shell (the
// registration page's last link): bringing the main shell in as the window's root.
class KibMainTabPresenter {
  public:
    virtual ~KibMainTabPresenter() = default;
    virtual void presentMainTabAnimated(bool animated) = 0;
};
