/*
 * Shows the pulled footer's state with a title, an arrow and a spinner, while the base does the
 * pulling and the insets. A state change goes to the base first and then sets the three views;
 * layoutSubviews places them and leaves their visibility alone.
 */
#include "platform/ui/RefreshBackNormalFooter.h"

#include <cmath>

namespace platform {

std::shared_ptr<RefreshBackNormalFooter> RefreshBackNormalFooter::footerWithRefreshingBlock(
    RefreshingBlock block) {
    auto footer = make<RefreshBackNormalFooter>();
    footer->setRefreshingBlock(std::move(block));
    return footer;
}

RefreshBackNormalFooter::RefreshBackNormalFooter()
    : titles_({{RefreshState::Idle, "上拉可以加载更多"},
               {RefreshState::Pulling, "松开立即加载更多"},
               {RefreshState::Refreshing, "正在加载更多的数据..."},
               {RefreshState::NoMoreData, "已经全部加载完毕"}}),
      arrow_(std::make_shared<ImageView>()),
      spinner_(std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray)) {
    addSubview(titles_.label());
    addSubview(arrow_);
    addSubview(spinner_);
    titles_.show(RefreshState::Idle);
}

void RefreshBackNormalFooter::setState(RefreshState state) {
    // A repeated state must stop before the base call, which makes the old and new states equal.
    if (state == this->state()) return;
    RefreshBackFooter::setState(state);
    titles_.show(state);
    const bool refreshing = state == RefreshState::Refreshing;
    // With no more data neither arrow nor spinner is at work, and the title alone tells the state.
    arrow_->setHidden(refreshing || state == RefreshState::NoMoreData);
    // Pointing up at rest, turned down when pulled far enough.
    arrow_->setTransform(state == RefreshState::Pulling ? AffineTransform::identity()
                                                        : AffineTransform::rotation(M_PI));
    if (refreshing) {
        spinner_->startAnimating();
    } else {
        spinner_->stopAnimating();
    }
}

void RefreshBackNormalFooter::layoutSubviews() {
    RefreshBackFooter::layoutSubviews();
    const Rect b = bounds();
    titles_.label()->setFrame(b);
    // Bounds and centre describe the arrow before its rotation, so the layout is the same whether
    // it is turned or not.
    arrow_->setBounds({{0, 0}, {15, 30}});
    arrow_->setCenter({b.width() / 2 - 100, b.height() / 2});
    // Arrow and spinner share one place because the arrow is hidden while the spinner runs.
    spinner_->setCenter(arrow_->center());
}

}  // namespace platform
