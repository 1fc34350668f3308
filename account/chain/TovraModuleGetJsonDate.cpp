#include "account/chain/TovraModuleGetJsonDate.h"

#include "account/chain/TovraModuleLogin.h"
#include "account/request/TovraRequestManager.h"

std::string TovraModuleGetJsonDate::codeText(const nlohmann::json& answer) {
    auto it = answer.find("result");
    if (it == answer.end()) return "";
    if (it->is_number_integer()) return std::to_string(it->get<std::int64_t>());
    if (it->is_string()) return it->get<std::string>();
    return "";
}

void TovraModuleGetJsonDate::requestWithBaseURL(const std::string& url, const TovraParams& params,
                                                const std::string& method, Success success,
                                                Failure failure) {
    TovraRequestManager::requestWithBaseURL(
        url, params, method, true, "requestWithBaseURL",
        [success, failure](const nlohmann::json& answer, const std::string&,
                           const nlohmann::json& response, const std::optional<TovraError>& error,
                           const std::string&) {
            TovraModuleLogin::requestResponseProcess(answer, error, success, failure);
            if (!answer.is_object()) return;
            // The address without its query: scheme, host and path.
            auto action = response.value("url", std::string());
            action = action.substr(0, action.find('?'));
            auto msg = answer.find("msg");
            TovraRequestManager::uploadResponseLogWithOptionAction(
                action, msg != answer.end() && msg->is_string() ? msg->get<std::string>() : "",
                codeText(answer), [](auto&&...) {});
        });
}
