/*
 * Declares a tab strip whose state is a single current index, with the title bar, the indicator
 * and the scrolled pages all derived from it. The strip owns its views but holds its delegate
 * weakly, so whoever supplies the pages must be kept alive elsewhere. Pages are not listed in a
 * field: they are found by tag inside the scroll container.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/course/detail/WyxCourseDetailFuncViewDelegate.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

namespace platform {
class Label;
}

class WyxTapGestureRecognizer;

// A row of titles over horizontally paged content: a title tap or a swipe that comes to rest
// selects a tab, the indicator springs under its title, and the delegate is asked once for the
// content of each tab, on its first selection. Tab 0 selects itself 0.1 s after creation.
class WyxCourseDetailFuncView : public platform::View, public platform::ScrollViewDelegate {
  public:
    // Equals no real tab, so the first selectIndex(0) is not mistaken for a repeat and lineFrame
    // can tell that nothing is selected.
    static constexpr std::uint64_t kNoIndex =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    static constexpr double kBarHeight = 42;
    static constexpr double kLineWidth = 44;
    // Page i has tag 50 + i, which keeps page 0 apart from views left at the default tag 0.
    static constexpr long kContentTagBase = 50;
    static constexpr double kFirstSelectionDelay = 0.1;

    explicit WyxCourseDetailFuncView(std::vector<std::string> titles);

    // Takes an index below the number of titles, 0 or 1 for two tabs; the indicator, the scroll
    // offset and the page tag are all computed from it.
    void selectIndex(std::uint64_t index);
    void tapGestureClicked(WyxTapGestureRecognizer& gesture);
    void scrollViewDidEndDecelerating(platform::ScrollView& scrollView) override;
    void layoutSubviews() override;

    std::shared_ptr<WyxCourseDetailFuncViewDelegate> delegate() const { return delegate_.lock(); }
    // Set this before the first selection runs. If it comes later, tab 0 stays empty until another
    // tab has been selected and tab 0 is chosen again.
    void setDelegate(platform::WeakRef<WyxCourseDetailFuncViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    std::uint64_t currentIndex() const { return currentIndex_; }
    const std::shared_ptr<platform::View>& topView() const { return topView_; }
    const std::vector<std::shared_ptr<platform::Label>>& titleLabels() const {
        return titleLabels_;
    }
    const std::shared_ptr<platform::View>& lineView() const { return lineView_; }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<platform::View>& scrollContainerView() const {
        return scrollContainerView_;
    }

  private:
    void configureView(const std::vector<std::string>& titles);
    void animateLineView(std::uint64_t index);
    void configureLabelTextColor(std::uint64_t index);
    void scrollToIndex(std::uint64_t index);
    void configureContentView();
    platform::Rect lineFrame() const;
    double pageWidth() const { return bounds().width(); }

    std::shared_ptr<platform::View> topView_;
    std::vector<std::shared_ptr<platform::Label>> titleLabels_;
    std::vector<std::shared_ptr<platform::View>> separators_;
    std::shared_ptr<platform::View> lineView_;
    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<platform::View> scrollContainerView_;
    platform::WeakRef<WyxCourseDetailFuncViewDelegate> delegate_;
    std::uint64_t currentIndex_ = kNoIndex;
};
