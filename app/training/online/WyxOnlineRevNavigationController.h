#pragma once

#include <memory>

#include "app/framework/navigation/JixNavigationController.h"

// The navigation container of the online class pages and of the pages presented modally from
// the class pages: the app's container whose bar takes the module's blue once its view loads.
class WyxOnlineRevNavigationController : public JixNavigationController {
  public:
    WyxOnlineRevNavigationController() = default;
    explicit WyxOnlineRevNavigationController(std::shared_ptr<platform::ViewController> root)
        : JixNavigationController(std::move(root)) {}

    void viewDidLoad() override;
};
