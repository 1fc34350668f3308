/*
 * Adds views and tap handling to the automatic footer, leaving offsets and insets to its base. The
 * two factories differ in what a load calls, a block or a target's method, and each sets it before
 * handing out the footer.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/RefreshAutoFooter.h"
#include "platform/ui/RefreshStateTitles.h"

namespace platform {

// The kit's ready automatic footer: the state's title and a spinner while loading; a tap on it
// while idle loads too.
class RefreshAutoNormalFooter : public RefreshAutoFooter {
  public:
    static std::shared_ptr<RefreshAutoNormalFooter> footerWithRefreshingBlock(
        RefreshingBlock block);
    // The target is held through a WeakRef inside setRefreshingTarget, so the footer does not keep
    // it alive and the action is skipped once it is gone.
    template <class T>
    static std::shared_ptr<RefreshAutoNormalFooter> footerWithRefreshingTarget(
        T* target, void (T::*action)()) {
        auto footer = make<RefreshAutoNormalFooter>();
        footer->setRefreshingTarget(target, action);
        return footer;
    }

    RefreshAutoNormalFooter();

    const std::shared_ptr<Label>& stateLabel() const { return titles_.label(); }
    const std::shared_ptr<ActivityIndicatorView>& loadingView() const { return spinner_; }
    void setTitle(std::string title, RefreshState state) {
        titles_.setTitle(std::move(title), state);
    }
    bool isRefreshingTitleHidden() const { return refreshingTitleHidden_; }
    // Read in setState when the state changes, so a value set during a load first counts at the
    // next change.
    void setRefreshingTitleHidden(bool hidden) { refreshingTitleHidden_ = hidden; }

    void setState(RefreshState state) override;
    // True when the tap started a refresh, false when the state was not Idle.
    bool receiveTap() override;
    void layoutSubviews() override;

  private:
    RefreshStateTitles titles_;
    std::shared_ptr<ActivityIndicatorView> spinner_;
    bool refreshingTitleHidden_ = false;
};

}  // namespace platform
