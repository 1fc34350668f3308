#pragma once

#include <memory>

#include "platform/ui/ViewController.h"

namespace platform {
class Label;
class TextView;
}  // namespace platform

// The app's version history and the dates its distribution certificates end, both fixed in the
// app; the page asks nothing of the server. Reached by a double tap on the mine tab's version.
class WyxReleaseNoteViewController : public platform::ViewController {
  public:
    static constexpr const char* kClassName = "WyxReleaseNoteViewController";
    static const char* const kVersionHistory;
    static const char* const kProvisionDates;

    void loadView() override;
    void viewDidLoad() override;

    const std::shared_ptr<platform::TextView>& textView() const { return textView_; }
    const std::shared_ptr<platform::Label>& provisionLabel() const { return provisionLabel_; }

  private:
    friend struct WyxReleaseNoteViewControllerLayout;
    std::shared_ptr<platform::TextView> textView_;
    std::shared_ptr<platform::Label> provisionLabel_;
};
