#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ViewController.h"

namespace platform {

class Button;
class Label;

// What the device's mail and message composers have in common: a page that shows what it will
// send, line by line, and two buttons, "取消" and "发送", each of which ends the composer with
// its result. The composer never closes itself; whoever presented it dismisses it when told.
class ComposeViewController : public ViewController {
  public:
    static constexpr const char* kCancelTitle = "取消";
    static constexpr const char* kSendTitle = "发送";

    void viewDidLoad() override;
    // The person's two answers, as the driver taps them.
    void cancelButtonClicked() { finishWith(false); }
    void sendButtonClicked() { finishWith(true); }
    // True once either answer has been given.
    bool isFinished() const { return finished_; }

  protected:
    // The lines the composer shows, refreshed as its fields change.
    virtual std::vector<std::string> composedLines() const = 0;
    // Tells the listener; `sent` is false for a cancel.
    virtual void finish(bool sent) = 0;
    void refresh();
    // The items one after another, comma-separated.
    static std::string joined(const std::vector<std::string>& items);

  private:
    void finishWith(bool sent);

    std::vector<std::shared_ptr<Label>> lines_;
    bool finished_ = false;
};

}  // namespace platform
