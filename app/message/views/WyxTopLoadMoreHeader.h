#pragma once

#include "platform/ui/RefreshNormalHeader.h"

// The top header that loads older articles: once the oldest has come it only says so, and
// pulling no longer loads anything.
class WyxTopLoadMoreHeader : public platform::RefreshNormalHeader {
  public:
    static constexpr const char* kIdle = "下拉加载";
    static constexpr const char* kPulling = "松开立即加载";
    static constexpr const char* kLoading = "正在加载";
    static constexpr const char* kNoMoreData = "已经加载完了";

    static std::shared_ptr<WyxTopLoadMoreHeader> headerWithRefreshingBlock(RefreshingBlock block);
    WyxTopLoadMoreHeader();

    void endRefreshingWithNoMoreData() { setState(platform::RefreshState::NoMoreData); }
    void setState(platform::RefreshState state) override;

  protected:
    void scrollViewContentOffsetDidChange(platform::Point offset) override;
    void scrollViewDraggingDidChange(bool dragging) override;
};
