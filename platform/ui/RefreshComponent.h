#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Observable.h"
#include "platform/ui/EdgeInsets.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

namespace platform {

class ScrollView;

enum class RefreshState { Idle = 1, Pulling, Refreshing, WillRefresh, NoMoreData };

// The common part of the refresh kit's pull-to-refresh header and load-more footers: a strip
// shown above or below a scroll view's content (as its mj_header or mj_footer) that follows
// the scroll view's offset, size and drags, and runs its refreshing callback (a block, or a
// target's action) when it starts refreshing. Subclasses react to state changes in setState.
class RefreshComponent : public View {
  public:
    using RefreshingBlock = std::function<void()>;
    static constexpr double kFastAnimationDuration = 0.25;
    static constexpr double kSlowAnimationDuration = 0.4;

    RefreshComponent();

    void setRefreshingBlock(RefreshingBlock block) { refreshingBlock_ = std::move(block); }
    template <class T>
    void setRefreshingTarget(T* target, void (T::*action)()) {
        WeakRef<T> ref(target);
        refreshingBlock_ = [ref, action] {
            if (auto t = ref.lock()) ((*t).*action)();
        };
    }
    void setBeginRefreshingCompletionBlock(RefreshingBlock block) {
        beginCompletion_ = std::move(block);
    }
    void setEndRefreshingCompletionBlock(RefreshingBlock block) {
        endCompletion_ = std::move(block);
    }

    virtual void beginRefreshing();
    virtual void endRefreshing();
    bool isRefreshing() const;
    RefreshState state() const { return state_; }
    // Subclasses call the base first and compare with the old state it hands back.
    virtual void setState(RefreshState state);
    double pullingPercent() const { return pullingPercent_; }
    virtual void setPullingPercent(double percent);
    bool isAutomaticallyChangeAlpha() const { return changesAlpha_; }
    void setAutomaticallyChangeAlpha(bool changes);
    // The scroll view it is attached to, and that view's content inset from before the
    // component changed it.
    ScrollView* scrollView() const;
    EdgeInsets scrollViewOriginalInset() const { return originalInset_; }

    void didMoveToSuperview() override;
    void didMoveToWindow() override;

  protected:
    RefreshState previousState() const { return previous_; }
    // Once attached: the strip's place and the scroll view's observed values.
    virtual void placeInScrollView(ScrollView& scroll) = 0;
    virtual void scrollViewContentOffsetDidChange(Point offset) {}
    virtual void scrollViewContentSizeDidChange(Size size) {}
    virtual void scrollViewDraggingDidChange(bool dragging) {}
    void executeRefreshingCallback();
    void runBeginCompletion();
    void runEndCompletion();
    void setOriginalInset(EdgeInsets inset) { originalInset_ = inset; }

  private:
    void stopObserving();

    RefreshingBlock refreshingBlock_;
    RefreshingBlock beginCompletion_;
    RefreshingBlock endCompletion_;
    RefreshState state_ = RefreshState::Idle;
    RefreshState previous_ = RefreshState::Idle;
    double pullingPercent_ = 0;
    bool changesAlpha_ = false;
    EdgeInsets originalInset_;
    WeakRef<ScrollView> observed_;
    Observable<Point>::Token offsetToken_;
    Observable<Size>::Token sizeToken_;
    Observable<bool>::Token dragToken_;
};

}  // namespace platform
