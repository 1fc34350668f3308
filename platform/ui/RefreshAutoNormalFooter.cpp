/*
 * Dresses the automatic footer with a state title and a spinner, and lets a tap start the same
 * load that scrolling does. Both views are added once in the constructor, switched by setState and
 * placed from the current bounds in layoutSubviews.
 */
#include "platform/ui/RefreshAutoNormalFooter.h"

namespace platform {

std::shared_ptr<RefreshAutoNormalFooter> RefreshAutoNormalFooter::footerWithRefreshingBlock(
    RefreshingBlock block) {
    auto footer = make<RefreshAutoNormalFooter>();
    footer->setRefreshingBlock(std::move(block));
    return footer;
}

RefreshAutoNormalFooter::RefreshAutoNormalFooter()
    : titles_({{RefreshState::Idle, "点击或上拉加载更多"},
               {RefreshState::Refreshing, "正在加载更多的数据..."},
               {RefreshState::NoMoreData, "已经全部加载完毕"}}),
      spinner_(std::make_shared<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray)) {
    addSubview(titles_.label());
    addSubview(spinner_);
    titles_.show(RefreshState::Idle);
}

void RefreshAutoNormalFooter::setState(RefreshState state) {
    // Tested before the base call, since afterwards the stored state is already the new one.
    if (state == this->state()) return;
    RefreshAutoFooter::setState(state);
    titles_.show(state);
    titles_.label()->setHidden(state == RefreshState::Refreshing && refreshingTitleHidden_);
    if (state == RefreshState::Refreshing) {
        spinner_->startAnimating();
    } else {
        spinner_->stopAnimating();
    }
}

bool RefreshAutoNormalFooter::receiveTap() {
    // Outside Idle a tap starts nothing, so a running load is not restarted and NoMoreData holds
    // until it is reset.
    if (state() != RefreshState::Idle) return false;
    beginRefreshing();
    return true;
}

void RefreshAutoNormalFooter::layoutSubviews() {
    RefreshAutoFooter::layoutSubviews();
    const Rect b = bounds();
    titles_.label()->setFrame(b);
    // The spinner sits 100 points left of the middle: at x 60 in a footer 320 wide.
    spinner_->setCenter({b.width() / 2 - 100, b.height() / 2});
}

}  // namespace platform
