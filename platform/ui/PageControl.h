#pragma once

#include <optional>

#include "platform/ui/Control.h"

namespace platform {

// Dots for the pages of a paged view. A tap steps to the next page (not past the last) and
// sends "value changed".
class PageControl : public Control {
  public:
    static constexpr double kDotSide = 7;
    static constexpr double kDotSpacing = 9;
    static constexpr double kHeight = 37;

    PageControl();
    explicit PageControl(const Rect& frame);

    long numberOfPages() const { return pages_; }
    void setNumberOfPages(long pages);
    // Clamped to 0 … numberOfPages - 1.
    long currentPage() const { return current_; }
    void setCurrentPage(long page);
    bool hidesForSinglePage() const { return hidesForSinglePage_; }
    void setHidesForSinglePage(bool hides) { hidesForSinglePage_ = hides; }
    // Whether the dots show: not for a single page when it hides then, nor for none.
    bool showsDots() const;
    std::optional<Color> pageIndicatorTintColor() const { return dotTint_; }
    void setPageIndicatorTintColor(std::optional<Color> color) { dotTint_ = color; }
    std::optional<Color> currentPageIndicatorTintColor() const { return currentDotTint_; }
    void setCurrentPageIndicatorTintColor(std::optional<Color> color) { currentDotTint_ = color; }

    Size sizeForNumberOfPages(long pages) const;
    Size intrinsicContentSize() const override { return sizeForNumberOfPages(pages_); }
    Size sizeThatFits(Size) const override { return intrinsicContentSize(); }

  protected:
    void didTap() override;

  private:
    long pages_ = 0;
    long current_ = 0;
    bool hidesForSinglePage_ = false;
    std::optional<Color> dotTint_;
    std::optional<Color> currentDotTint_;
};

}  // namespace platform
