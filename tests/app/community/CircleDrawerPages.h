#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/community/WyxCircleHomeDrawerController.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/UiTest.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

// A page that shows one line of text.
class CircleTextPage : public platform::ViewController {
  public:
    explicit CircleTextPage(std::string text) : text_(std::move(text)) {}
    void viewDidLoad() override {
        auto label = std::make_shared<platform::Label>(platform::Rect(10, 120, 180, 20));
        label->setText(text_);
        view()->addSubview(label);
    }

  private:
    std::string text_;
};

// A circle home page that keeps what the drawer asked of its search.
class CircleSearchPage : public CircleTextPage, public WyxCircleSearchHost {
  public:
    using CircleTextPage::CircleTextPage;
    void searchTopic(bool searching) override { asked.push_back(searching); }
    std::vector<bool> asked;
};

// A circle screen in a window: the drawer with a searchable centre and a filter menu, as the
// root of a navigation controller.
class CircleDrawerTest : public platform::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        platform::Image::registerNamedImage(WyxCircleHomeDrawerController::kFilterImage, {22, 22});
        platform::Image::registerNamedImage(WyxCircleHomeDrawerController::kSearchImage, {22, 22});
        // Made after the reset, so that they belong to this case's application.
        window = std::make_shared<platform::Window>();
        center = platform::make<CircleSearchPage>("圈子首页");
        menu = platform::make<CircleTextPage>("筛选菜单");
        drawer = platform::make<WyxCircleHomeDrawerController>();
        drawer->setCenterViewController(center);
        drawer->setRightDrawerViewController(menu);
        nav = platform::make<platform::NavigationController>(drawer);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        settle();
    }
    // Long enough for any drawer motion or page change to end.
    void settle() { loop().runFor(1.0); }

    std::shared_ptr<platform::Window> window;
    std::shared_ptr<CircleSearchPage> center;
    std::shared_ptr<CircleTextPage> menu;
    std::shared_ptr<WyxCircleHomeDrawerController> drawer;
    std::shared_ptr<platform::NavigationController> nav;
};
