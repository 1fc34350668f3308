#pragma once

#include <memory>

#include "platform/ui/TableViewCell.h"

namespace platform {
class ActivityIndicatorView;
class Label;
}  // namespace platform

// The last row of a comment list, from its layout: no more (0), loading with the spinner (1),
// tap to load more (2), no comments yet (3). While loading it keeps that state: a new one is
// not even stored until the page clears `isLoading`.
class WyxCommentLoadMoreCell : public platform::TableViewCell {
  public:
    static constexpr const char* kClassName = "WyxCommentLoadMoreCell";
    static constexpr const char* kNoMore = "没有更多评论了";
    static constexpr const char* kLoading = "加载中";
    static constexpr const char* kLoadMore = "点击加载更多评论";
    static constexpr const char* kNoComments = "暂时还没有评论";
    static constexpr double kHeight = 40;
    enum Status : unsigned { NoMore = 0, Loading = 1, LoadMore = 2, NoComments = 3 };

    WyxCommentLoadMoreCell();

    bool isLoading() const { return isLoading_; }
    void setIsLoading(bool loading) { isLoading_ = loading; }
    unsigned loadStatus() const { return loadStatus_; }
    void setLoadStatus(unsigned status);

    std::shared_ptr<platform::ActivityIndicatorView> chrysanthemum() const {
        return chrysanthemum_.lock();
    }
    std::shared_ptr<platform::Label> statusLabel() const { return statusLabel_.lock(); }

  private:
    friend struct WyxCommentLoadMoreCellLayout;

    std::weak_ptr<platform::ActivityIndicatorView> chrysanthemum_;
    std::weak_ptr<platform::Label> statusLabel_;
    bool isLoading_ = false;
    unsigned loadStatus_ = NoMore;
};
