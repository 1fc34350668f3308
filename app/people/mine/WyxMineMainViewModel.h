#pragma once

#include <memory>
#include <string>

#include "platform/ui/WeakRef.h"

class WyxMineMainViewController;

namespace platform {
class View;
}

// Builds what stands under the mine tab's list: the app's version (a double tap opens the
// release notes) and the logout button.
class WyxMineMainViewModel {
  public:
    static constexpr const char* kVersionFormat = "学苑v";
    static constexpr const char* kLogoutTitle = "退出登录";
    static constexpr double kFooterHeight = 100;

    explicit WyxMineMainViewModel(platform::WeakRef<WyxMineMainViewController> viewController)
        : viewController_(std::move(viewController)) {}

    // "学苑v" and the bundle's short version.
    static std::string versionText();
    std::shared_ptr<platform::View> getTableFooterView() const;

  private:
    platform::WeakRef<WyxMineMainViewController> viewController_;
};
