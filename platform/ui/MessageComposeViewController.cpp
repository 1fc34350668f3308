/*
 * Stores a text message's recipients and body and shows them as plain text lines. The setters
 * store a value and then call refresh(), composedLines() reads the fields back, and finish()
 * reports Sent or Cancelled to the delegate.
 */
#include "platform/ui/MessageComposeViewController.h"

#include "platform/ui/DeviceAnswer.h"

namespace platform {

namespace {

DeviceAnswer& texting() {
    // One answer for the whole process, made on first use and left undeleted so that it outlives
    // other statics.
    static auto* answer = new DeviceAnswer("MessageComposeViewController.canSendText");
    return *answer;
}

}  // namespace

bool MessageComposeViewController::canSendText() {
    return texting().value();
}
void MessageComposeViewController::setCanSendText(bool can) {
    texting().set(can);
}

void MessageComposeViewController::setRecipients(std::vector<std::string> recipients) {
    recipients_ = std::move(recipients);
    refresh();
}

void MessageComposeViewController::setBody(std::string body) {
    body_ = std::move(body);
    refresh();
}

std::vector<std::string> MessageComposeViewController::composedLines() const {
    return {"新信息", "收件人：" + joined(recipients_), body_};
}

void MessageComposeViewController::finish(bool sent) {
    const auto delegate = messageComposeDelegate();
    // With no delegate left, the ending goes unreported.
    if (!delegate) return;
    delegate->messageComposeViewController_didFinishWithResult(
        *this, sent ? MessageComposeResult::Sent : MessageComposeResult::Cancelled);
}

}  // namespace platform
