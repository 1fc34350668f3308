#pragma once

#include <memory>
#include <string>

#include "app/framework/home/WyxRevHomeADCollectionViewCell.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/UiTest.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

// One page on the key window for the banner's pieces to be shown on, with the banner's two
// named pictures (the build carries no picture files).
class BannerPageTest : public platform::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        platform::Image::registerNamedImage(WyxRevHomeADCollectionViewCell::kEmptyImage,
                                            {375, 128});
        platform::Image::registerNamedImage(WyxRevHomeADCollectionViewCell::kPlaceholder,
                                            {100, 100});
        page = platform::make<platform::ViewController>();
        window = std::make_shared<platform::Window>();
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        loop().runUntilIdle();
    }

    static std::string imageName(const platform::ImageView& view) {
        return view.image() ? view.image()->name() : std::string("(none)");
    }

    platform::Driver driver;
    std::shared_ptr<platform::ViewController> page;
    std::shared_ptr<platform::Window> window;
};
