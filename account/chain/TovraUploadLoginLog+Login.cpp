/*
 * Adds the login log to both kinds of login. login and MINIAuthorizeLogin each pass their
 * counterpart in TovraLoginResultFilter to one helper, which calls it with wrapped callbacks: the
 * outcome is logged as "networkAuth.do" first and then given to the caller.
 */
#include "account/chain/TovraLoginResultFilter.h"
#include "account/chain/TovraUploadLoginLog.h"
#include "account/core/TovraUtil.h"

namespace {

using UploadLoginLogLoginNext = void (*)(const std::shared_ptr<const LoginConfigMode>&,
                                         const std::shared_ptr<platform::ViewController>&,
                                         TovraChainCallbacks::LoginSuccess,
                                         TovraChainCallbacks::Failure);

// Either page's outcome goes to the login log; the masked number stays out of the result.
void logged(UploadLoginLogLoginNext next, const std::shared_ptr<const LoginConfigMode>& config,
            const std::shared_ptr<platform::ViewController>& controller,
            TovraChainCallbacks::LoginSuccess success, TovraChainCallbacks::Failure failure) {
    next(
        config, controller,
        [success](const nlohmann::ordered_json& result) {
            // Reparsed into plain json, which sorts its keys, for reading the code and for the
            // log; the ordered result is kept for the caller's copy.
            const auto plain = nlohmann::json::parse(result.dump());
            const auto code = TovraUtil::resultCode(plain);
            // An unreadable code is logged as -1; any other code goes in as read.
            TovraUploadLoginLog::upLoadGatewayOption(
                "networkAuth.do", plain, code == TovraUtil::kUnreadableResult ? -1 : code);
            auto copy = result;
            // Erased from a copy because the result is const. A result without the key passes
            // unchanged, and the remaining keys keep their order.
            copy.erase("desenPhone");
            success(copy);
        },
        [failure](const TovraError& error) {
            TovraUploadLoginLog::upLoadGatewayOption("networkAuth.do", error.userInfo, error.code);
            failure(error);
        });
}

}  // namespace

void TovraUploadLoginLog::login(const std::shared_ptr<const LoginConfigMode>& config,
                                const std::shared_ptr<platform::ViewController>& controller,
                                TovraChainCallbacks::LoginSuccess success, Failure failure) {
    logged(&TovraLoginResultFilter::login, config, controller, std::move(success),
           std::move(failure));
}

void TovraUploadLoginLog::MINIAuthorizeLogin(
    const std::shared_ptr<const LoginConfigMode>& config,
    const std::shared_ptr<platform::ViewController>& controller,
    TovraChainCallbacks::LoginSuccess success, Failure failure) {
    logged(&TovraLoginResultFilter::MINIAuthorizeLogin, config, controller, std::move(success),
           std::move(failure));
}
