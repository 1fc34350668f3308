#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/RefreshStateTitles.h"

namespace platform {

// The kit's ready header: an arrow that turns when pulled far enough, a spinner while
// refreshing, the state's title and the time of the last refresh.
class RefreshNormalHeader : public RefreshHeader {
  public:
    static constexpr const char* kLastUpdatedPrefix = "最后更新：";

    static std::shared_ptr<RefreshNormalHeader> headerWithRefreshingBlock(RefreshingBlock block);
    template <class T>
    static std::shared_ptr<RefreshNormalHeader> headerWithRefreshingTarget(T* target,
                                                                           void (T::*action)()) {
        auto header = make<RefreshNormalHeader>();
        header->setRefreshingTarget(target, action);
        return header;
    }

    RefreshNormalHeader();

    const std::shared_ptr<Label>& stateLabel() const { return titles_.label(); }
    const std::shared_ptr<Label>& lastUpdatedTimeLabel() const { return timeLabel_; }
    const std::shared_ptr<ImageView>& arrowView() const { return arrow_; }
    const std::shared_ptr<ActivityIndicatorView>& loadingView() const { return spinner_; }
    void setTitle(std::string title, RefreshState state) {
        titles_.setTitle(std::move(title), state);
    }
    std::string titleForState(RefreshState state) const { return titles_.titleForState(state); }
    // When a refresh last ended, on the run loop's clock.
    std::optional<double> lastUpdatedTime() const { return lastUpdated_; }

    void setState(RefreshState state) override;
    void layoutSubviews() override;

  private:
    void showLastUpdatedTime();

    RefreshStateTitles titles_;
    std::shared_ptr<Label> timeLabel_;
    std::shared_ptr<ImageView> arrow_;
    std::shared_ptr<ActivityIndicatorView> spinner_;
    std::optional<double> lastUpdated_;
};

}  // namespace platform
