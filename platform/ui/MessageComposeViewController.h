#pragma once

#include <string>
#include <vector>

#include "platform/ui/ComposeViewController.h"
#include "platform/ui/WeakRef.h"

namespace platform {

class MessageComposeViewController;

enum class MessageComposeResult { Cancelled = 0, Sent, Failed };

// Told once when the person ends the message composer.
class MessageComposeViewControllerDelegate {
  public:
    virtual ~MessageComposeViewControllerDelegate() = default;
    virtual void messageComposeViewController_didFinishWithResult(
        MessageComposeViewController& controller, MessageComposeResult result) {}
};

// The device's text-message composer. Whether the device can send texts is the device's
// answer, which tests and the host set (a phone that can until told otherwise).
class MessageComposeViewController : public ComposeViewController {
  public:
    static bool canSendText();
    static void setCanSendText(bool can);

    std::shared_ptr<MessageComposeViewControllerDelegate> messageComposeDelegate() const {
        return delegate_.lock();
    }
    void setMessageComposeDelegate(WeakRef<MessageComposeViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    const std::vector<std::string>& recipients() const { return recipients_; }
    void setRecipients(std::vector<std::string> recipients);
    const std::string& body() const { return body_; }
    void setBody(std::string body);

  protected:
    std::vector<std::string> composedLines() const override;
    void finish(bool sent) override;

  private:
    WeakRef<MessageComposeViewControllerDelegate> delegate_;
    std::vector<std::string> recipients_;
    std::string body_;
};

}  // namespace platform
