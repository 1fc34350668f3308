#include "account/chain/TovraLoginResultFilter.h"
#include "account/chain/TovraUploadLoginLog.h"
#include "account/core/TovraUtil.h"

void TovraUploadLoginLog::login(const std::shared_ptr<const LoginConfigMode>& config,
                                const std::shared_ptr<platform::ViewController>& controller,
                                TovraChainCallbacks::LoginSuccess success, Failure failure) {
    TovraLoginResultFilter::login(
        config, controller,
        [success](const nlohmann::ordered_json& result) {
            const auto plain = nlohmann::json::parse(result.dump());
            const auto code = TovraUtil::resultCode(plain);
            upLoadGatewayOption("networkAuth.do", plain,
                                code == TovraUtil::kUnreadableResult ? -1 : code);
            auto copy = result;
            copy.erase("desenPhone");
            success(copy);
        },
        [failure](const TovraError& error) {
            upLoadGatewayOption("networkAuth.do", error.userInfo, error.code);
            failure(error);
        });
}
