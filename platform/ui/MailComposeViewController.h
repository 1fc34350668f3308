#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ComposeViewController.h"
#include "platform/ui/WeakRef.h"

namespace platform {

class MailComposeViewController;

enum class MailComposeResult { Cancelled = 0, Saved, Sent, Failed };

// Told once when the person ends the mail composer.
class MailComposeViewControllerDelegate {
  public:
    virtual ~MailComposeViewControllerDelegate() = default;
    virtual void mailComposeController_didFinishWithResult(
        MailComposeViewController& controller, MailComposeResult result,
        const std::optional<std::string>& error) {}
};

// The device's mail composer: recipients, subject and body as the app fills them. Whether the
// device has a mail account to send from is the device's answer, which tests and the host set
// (a phone with an account until told otherwise).
class MailComposeViewController : public ComposeViewController {
  public:
    static bool canSendMail();
    static void setCanSendMail(bool can);

    std::shared_ptr<MailComposeViewControllerDelegate> mailComposeDelegate() const {
        return delegate_.lock();
    }
    void setMailComposeDelegate(WeakRef<MailComposeViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    const std::string& subject() const { return subject_; }
    void setSubject(std::string subject);
    const std::vector<std::string>& toRecipients() const { return to_; }
    void setToRecipients(std::vector<std::string> recipients);
    const std::string& messageBody() const { return body_; }
    bool isHTML() const { return html_; }
    void setMessageBody(std::string body, bool isHTML);

  protected:
    std::vector<std::string> composedLines() const override;
    void finish(bool sent) override;

  private:
    WeakRef<MailComposeViewControllerDelegate> delegate_;
    std::string subject_;
    std::vector<std::string> to_;
    std::string body_;
    bool html_ = false;
};

}  // namespace platform
