/*
 * Builds requests with TovraRequestParamProcess::requestNetData and hands them on, either to a QR
 * page presented on screen or to TovraNewRequest. Both ways check their one precondition first
 * and, when it fails, answer through the block before anything is built or shown.
 */
#include "account/request/TovraWebViewRequestManager.h"

#include "account/core/TovraReachabilityUtil.h"
#include "account/core/TovraSettings.h"
#include "account/core/TovraUtil.h"
#include "account/pages/TovraQRLoginViewController.h"
#include "account/request/TovraNewRequest.h"
#include "account/request/TovraRequestManager.h"
#include "account/request/TovraRequestParamProcess.h"
#include "platform/ui/NavigationController.h"

namespace {

platform::URLRequest pageRequest(const TovraMutableRequest& built) {
    auto request = platform::URLRequest::requestWithURL(built.url);
    request.HTTPMethod = built.method;
    // The built request may have no body at all; the page's request then gets an empty one.
    request.HTTPBody = built.body.value_or("");
    request.timeoutInterval = built.timeoutSeconds;
    // The setter takes the value first and the field name second, the reverse of the pair's order.
    for (const auto& [field, value] : built.headers)
        request.setValue_forHTTPHeaderField(value, field);
    return request;
}

}  // namespace

void TovraWebViewRequestManager::loadUrlStr(
    const std::string& uuid, const std::string& token,
    const std::shared_ptr<platform::ViewController>& controller, TovraResponseBlock block) {
    if (!controller) {
        if (block)
            block(nlohmann::json(), "", nlohmann::json(), TovraUtil::createErrorWithCode(-899423),
                  TovraQRLoginViewController::kTag);
        return;
    }
    auto page = platform::make<TovraQRLoginViewController>();
    // The block is moved into the page, which holds it from here on; it must not be used again in
    // this method.
    page->setBlock(std::move(block));
    // With encryption on, the uuid and the token travel only inside "paras", in the query as well
    // as in the body.
    const auto built = TovraRequestParamProcess::requestNetData(
        TovraSettings::openApiAddress() + kQrPreLoginPath, {{"uuid", uuid}, {"accessToken", token}},
        true, "POST");
    page->setRequest(pageRequest(built));
    controller->presentViewController(platform::make<platform::NavigationController>(page), true,
                                      nullptr);
}

bool TovraWebViewRequestManager::requestWithBaseURL(const std::string& url,
                                                    const TovraParams& params,
                                                    const std::string& method, bool encrypt,
                                                    const std::string& tag,
                                                    TovraResponseBlock block) {
    // Checked before building, so false means that no request was started. True says only that one
    // was; its result comes through the block.
    if (!TovraReachabilityUtil::sharedInstance()->isReachable()) {
        block(nlohmann::json(), "", nlohmann::json(), TovraRequestManager::noNetworkError(), tag);
        return false;
    }
    TovraNewRequest::startRequest(
        TovraRequestParamProcess::requestNetData(url, params, encrypt, method), tag,
        std::move(block));
    return true;
}
