#pragma once

#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

namespace platform {

class MoviePlayerController;

// A page that shows one movie player full screen, for presenting modally: its player starts
// in full screen with the full-screen controls, and its done button ends the presentation.
class MoviePlayerViewController : public ViewController {
  public:
    explicit MoviePlayerViewController(std::string contentURL);
    ~MoviePlayerViewController() override;

    const std::shared_ptr<MoviePlayerController>& moviePlayer() const { return player_; }
    void viewDidLoad() override;

  private:
    std::shared_ptr<MoviePlayerController> player_;
};

}  // namespace platform
