/*
 * Puts the server's message in the page's empty view, over its whole bounds, unless the error is
 * the network one or has no text.
 */
#include "app/framework/base/TemplateRefusal.h"

#include "app/framework/base/TemplateViewController.h"
#include "app/gateway/OrvHTTPEngine.h"
#include "app/gateway/model/OrvRequestError.h"

void TemplateRefusal::show(TemplateViewController& page, const OrvRequestError& error) {
    if (error.messageCode() == OrvHTTPEngine::kNetworkErrorCode) return;
    const auto& message = error.message();
    if (!message || message->empty()) return;
    page.showEmptyViewWithFrame(page.view()->bounds(), *message);
}
