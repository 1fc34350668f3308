#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/TabBarController.h"
#include "platform/ui/WeakRef.h"

class WyxCircleHomeDrawerController;
class WyxCircleHomeViewController;
class WyxClassificationHomeController;
class WyxSubjectHomeController;

// The circle screen, presented full screen: under a tab bar the circle home in its drawer with
// the filter menu ("全部"), the featured articles ("精华", presented instead of switching), the
// posting entry (the pencil, presented likewise), the forums ("分类") and the subjects ("专题").
// While it is on screen the shared circle context holds its circle and category: written when
// it sets up its tabs (0.1 s after its view loaded) and each time it shows again, so that
// closing a circle screen opened on top gives this one its context back. A dismiss sent to the
// screen itself is carried out only while it presents a page; the screen closes through the
// page that presented it.
class WyxCircleHomeTabBarController : public platform::TabBarController,
                                      public platform::TabBarControllerDelegate {
  public:
    using Text = std::optional<std::string>;

    static constexpr const char* kClassName = "WyxCircleHomeTabBarController";
    static constexpr const char* kSubscribePage = "WyxCircleSubscribeHistoryController";
    static constexpr double kSetUpDelay = 0.1;
    static constexpr int kTintRed = 3;
    static constexpr int kTintGreen = 169;
    static constexpr int kTintBlue = 244;
    static constexpr double kPencilInset = 6;

    enum Tab : long { kHomeTab = 0, kFeaturedTab, kPostTab, kForumsTab, kSubjectsTab };

    const Text& circleId() const { return circleId_; }
    void setCircleId(Text value) { circleId_ = std::move(value); }
    const Text& circleName() const { return circleName_; }
    // Also the forum page's title once that page exists.
    void setCircleName(Text value);
    const Text& categoryId() const { return categoryId_; }
    void setCategoryId(Text value) { categoryId_ = std::move(value); }
    const Text& categoryName() const { return categoryName_; }
    void setCategoryName(Text value) { categoryName_ = std::move(value); }

    // The title of the home tab, the forum page and the subjects page.
    void updateTitle(const std::string& title);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void dismissViewControllerAnimated(bool animated, Completion completion) override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool tabBarController_shouldSelectViewController(platform::TabBarController& tabs,
                                                     platform::ViewController& page) override;

    void presentCreateTopicVC();
    void presentSubscribeVC();

    std::shared_ptr<WyxCircleHomeViewController> homeVC() const { return homeVC_.lock(); }
    std::shared_ptr<WyxCircleHomeDrawerController> drawerVC() const { return drawerVC_.lock(); }
    const std::shared_ptr<platform::ViewController>& subscribeVC() const { return subscribeVC_; }
    const std::shared_ptr<WyxClassificationHomeController>& classificationVC() const {
        return classificationVC_;
    }
    std::shared_ptr<WyxSubjectHomeController> subjectVC() const { return subjectVC_.lock(); }

  private:
    void setUp();
    void updateCurrentCircleSituation();
    void initView();
    void setupTabBar();

    Text circleId_;
    Text circleName_;
    Text categoryId_;
    Text categoryName_;
    std::weak_ptr<WyxCircleHomeViewController> homeVC_;
    std::weak_ptr<WyxCircleHomeDrawerController> drawerVC_;
    std::shared_ptr<platform::ViewController> subscribeVC_;
    std::weak_ptr<platform::ViewController> secondVC_;
    std::weak_ptr<platform::ViewController> midVC_;
    std::shared_ptr<WyxClassificationHomeController> classificationVC_;
    std::weak_ptr<WyxSubjectHomeController> subjectVC_;
};
