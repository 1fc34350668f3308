#pragma once

#include <string>

#include "platform/ui/ViewController.h"

// A page for the host's commands to act on: it lists the servers the settings point at
// ("gateway.address http://127.0.0.2:40123") and opens a page through the registry, which shows
// the placeholder of a page not built.
class HostSamplePage : public platform::ViewController {
  public:
    static constexpr const char* kClassName = "HostSamplePage";
    static constexpr const char* kPendingText = "A sample page for the host's commands.";
    static constexpr const char* kServersText = "The servers in the settings:";
    static constexpr const char* kNoServersText = "The settings name no servers.";
    static constexpr const char* kOpenPageTitle = "Open a page not built yet";
    static constexpr const char* kSamplePageClassName = "KibSampleViewController";

    void viewDidLoad() override;

  private:
    void openPageClicked();
};
