#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

class WyxClassDetailFirstView;
class WyxClassDetailSecondView;
class WyxRevClassDetail;

namespace platform {
class PageControl;
class ScrollView;
}  // namespace platform

// The blue header of an online class: two pages to swipe between (name and progress, then the
// description) over a page control. The enrolment style shows the description on one fixed page.
class WyxClassDetailTopView : public platform::View, public platform::ScrollViewDelegate {
  public:
    static constexpr const char* kProgressFormat = "已完成：%@%%";
    static constexpr double kRotationDelay = 0.1;

    explicit WyxClassDetailTopView(const platform::Rect& frame = {0, 0, 375, 115});
    ~WyxClassDetailTopView() override;

    void setClassDetail(std::shared_ptr<WyxRevClassDetail> detail);
    void switchToSignUpStyle();
    void setTopViewScroll(std::function<void(long)> callback) {
        topViewScroll_ = std::move(callback);
    }
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void statusBarOrientationChange();

    // "已完成：45.5%" for 45.5, "已完成：50%" for 50.
    static std::string progressText(double progress);

    const std::shared_ptr<WyxRevClassDetail>& classDetail() const { return classDetail_; }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<WyxClassDetailFirstView>& firstView() const { return firstView_; }
    const std::shared_ptr<WyxClassDetailSecondView>& secondView() const { return secondView_; }
    const std::shared_ptr<platform::PageControl>& pageControl() const { return pageControl_; }

  private:
    std::shared_ptr<WyxRevClassDetail> classDetail_;
    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<WyxClassDetailFirstView> firstView_;
    std::shared_ptr<WyxClassDetailSecondView> secondView_;
    std::shared_ptr<platform::PageControl> pageControl_;
    std::function<void(long)> topViewScroll_;
};
