/*
 * Stores the mail's fields and shows them as plain text lines. The setters store a value and then
 * call refresh(), composedLines() builds the lines from the stored fields, and finish() turns the
 * way composing ended into a result for the delegate.
 */
#include "platform/ui/MailComposeViewController.h"

#include "platform/ui/DeviceAnswer.h"

namespace platform {

namespace {

DeviceAnswer& mailAccount() {
    // Made on first use and not deleted, so it can still be asked while other statics are being
    // destroyed.
    static auto* answer = new DeviceAnswer("MailComposeViewController.canSendMail");
    return *answer;
}

}  // namespace

bool MailComposeViewController::canSendMail() {
    return mailAccount().value();
}
void MailComposeViewController::setCanSendMail(bool can) {
    mailAccount().set(can);
}

void MailComposeViewController::setSubject(std::string subject) {
    subject_ = std::move(subject);
    refresh();
}

void MailComposeViewController::setToRecipients(std::vector<std::string> recipients) {
    to_ = std::move(recipients);
    refresh();
}

void MailComposeViewController::setMessageBody(std::string body, bool isHTML) {
    body_ = std::move(body);
    html_ = isHTML;
    refresh();
}

std::vector<std::string> MailComposeViewController::composedLines() const {
    return {"新邮件", "收件人：" + joined(to_), "主题：" + subject_, body_};
}

void MailComposeViewController::finish(bool sent) {
    // The lock holds the delegate for the length of the call; one that is gone gets no result.
    const auto delegate = mailComposeDelegate();
    if (!delegate) return;
    delegate->mailComposeController_didFinishWithResult(
        *this, sent ? MailComposeResult::Sent : MailComposeResult::Cancelled, std::nullopt);
}

}  // namespace platform
