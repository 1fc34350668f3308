/*
 * Adds a title, an arrow and a spinner to the pulled footer, whose base decides when to load. A
 * factory sets the block or target action before returning the footer, and the views stay
 * reachable for styling.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/RefreshBackFooter.h"
#include "platform/ui/RefreshStateTitles.h"

namespace platform {

// The kit's ready pulled footer: an arrow that turns when pulled far enough, a spinner while
// loading and the state's title.
class RefreshBackNormalFooter : public RefreshBackFooter {
  public:
    static std::shared_ptr<RefreshBackNormalFooter> footerWithRefreshingBlock(
        RefreshingBlock block);
    // The target is referred to weakly, so its owner must keep it alive for the action to run.
    template <class T>
    static std::shared_ptr<RefreshBackNormalFooter> footerWithRefreshingTarget(
        T* target, void (T::*action)()) {
        auto footer = make<RefreshBackNormalFooter>();
        footer->setRefreshingTarget(target, action);
        return footer;
    }

    RefreshBackNormalFooter();

    const std::shared_ptr<Label>& stateLabel() const { return titles_.label(); }
    // setState sets this view's hidden flag and transform at each state change, so values given
    // from outside last until the next one.
    const std::shared_ptr<ImageView>& arrowView() const { return arrow_; }
    const std::shared_ptr<ActivityIndicatorView>& loadingView() const { return spinner_; }
    void setTitle(std::string title, RefreshState state) {
        titles_.setTitle(std::move(title), state);
    }

    // Overrides the base, which handles the inset and callbacks, to bring the views in line with
    // the new state.
    void setState(RefreshState state) override;
    void layoutSubviews() override;

  private:
    RefreshStateTitles titles_;
    std::shared_ptr<ImageView> arrow_;
    std::shared_ptr<ActivityIndicatorView> spinner_;
};

}  // namespace platform
