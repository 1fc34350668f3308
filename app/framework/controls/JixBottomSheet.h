#pragma once

#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/View.h"

// What the app's two choosing sheets share: over the whole sheet a black dimming layer (clear
// until shown), and a panel that waits below the bottom edge with two hairlines, a cancel
// button on the left and a done button on the right. Showing puts the sheet on the key window
// and slides the panel up; hiding slides it down and takes the sheet off once it is down,
// unless it was shown again meanwhile.
class JixBottomSheet : public platform::View {
  public:
    static constexpr double kSlideDuration = 0.25;
    static constexpr double kBarHeight = 44;

    JixBottomSheet(const platform::Rect& frame, double panelHeight, double shownAlpha);

    void show();
    void hide();

    const std::shared_ptr<platform::View>& panel() const { return panel_; }
    const std::shared_ptr<platform::View>& dimmingLayer() const { return dimming_; }
    const std::shared_ptr<platform::Button>& cancelButton() const { return cancel_; }
    const std::shared_ptr<platform::Button>& doneButton() const { return done_; }

  protected:
    // The buttons' touch-up-inside actions.
    virtual void cancelTapped() = 0;
    virtual void doneTapped() = 0;

  private:
    std::shared_ptr<platform::Button> makeButton(const char* title, double x);
    void setPanelY(double y);

    double panelHeight_;
    double shownAlpha_;
    bool showing_ = false;
    std::shared_ptr<platform::View> dimming_;
    std::shared_ptr<platform::View> panel_;
    std::shared_ptr<platform::Button> cancel_;
    std::shared_ptr<platform::Button> done_;
};
