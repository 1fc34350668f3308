#pragma once

#include <string>

#include "platform/ui/ViewController.h"

// The first page while the app's start-up and login are not built: it says so, lists the
// servers the settings point at ("gateway.address http://127.0.0.2:40123"), and opens a page
// through the registry to show what an unbuilt page looks like.
class KibStartupPendingViewController : public platform::ViewController {
  public:
    static constexpr const char* kClassName = "KibStartupPendingViewController";
    static constexpr const char* kPendingText = "Start-up and login are not built yet.";
    static constexpr const char* kServersText = "The servers in the settings:";
    static constexpr const char* kNoServersText = "The settings name no servers.";
    static constexpr const char* kOpenPageTitle = "Open a page not built yet";
    static constexpr const char* kSamplePageClassName = "KibSampleViewController";

    void viewDidLoad() override;

  private:
    void openPageClicked();
};
