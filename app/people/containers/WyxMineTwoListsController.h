#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/framework/base/WyxTemplateViewController.h"
#include "platform/ui/ScrollViewDelegate.h"

class WyxCommentsTitleView;

namespace platform {
class ScrollView;
}

// What the user's comments and collections share: two lists side by side in a paging scroll
// view, one about community topics and one about subscription articles, switched by the
// two-button title in the navigation bar or by a sideways swipe. Both lists are made as the page
// is made. Under a navigation controller a swipe from the screen's left edge goes back rather
// than paging.
class WyxMineTwoListsController : public WyxTemplateViewController,
                                  public platform::ScrollViewDelegate {
  public:
    static constexpr double kTitleWidth = 150;
    static constexpr double kTitleHeight = 44;

    void initNav() override;
    void initView() override;
    void viewDidLayoutSubviews() override;
    void didMoveToParentViewController(platform::ViewController* parent) override;
    void scrollViewDidEndDecelerating(platform::ScrollView& scrollView) override;

    const std::shared_ptr<WyxCommentsTitleView> titleView() const { return titleView_.lock(); }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<platform::ViewController>& leftPage() const { return left_; }
    const std::shared_ptr<platform::ViewController>& rightPage() const { return right_; }

  protected:
    // The title's texts (none for its own), and the two lists, made in that order.
    virtual std::vector<std::string> titles() const = 0;
    virtual std::shared_ptr<platform::ViewController> makeLeftPage() = 0;
    virtual std::shared_ptr<platform::ViewController> makeRightPage() = 0;

  private:
    void addPage(const std::shared_ptr<platform::ViewController>& page);
    void layoutPages();

    std::weak_ptr<WyxCommentsTitleView> titleView_;
    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<platform::ViewController> left_;
    std::shared_ptr<platform::ViewController> right_;
};
