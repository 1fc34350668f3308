/*
 * Builds and sends the response log's record of an answer. outcomeThenLog joins a module's two
 * callbacks into one: it hands the answer to the login chain's outcome rules, then upLoadAction
 * picks out address, message and code and sends them with an empty callback.
 */
#include "account/chain/TovraResponseLog.h"

#include "account/chain/TovraModuleLogin.h"
#include "account/request/TovraRequestManager.h"

std::string TovraResponseLog::codeText(const nlohmann::json& answer) {
    if (!answer.is_object()) return "";
    auto it = answer.find("result");
    if (it == answer.end()) return "";
    // The number 0 and the text "0" both give "0"; a fraction, a boolean or null gives empty text.
    if (it->is_number_integer()) return std::to_string(it->get<std::int64_t>());
    if (it->is_string()) return it->get<std::string>();
    return "";
}

std::string TovraResponseLog::actionOf(const nlohmann::json& response) {
    if (!response.is_object()) return "";
    auto url = response.find("url");
    if (url == response.end() || !url->is_string()) return "";
    const auto address = url->get<std::string>();
    // Without a question mark find gives npos, and substr keeps the whole address.
    return address.substr(0, address.find('?'));
}

void TovraResponseLog::upLoadAction(const nlohmann::json& answer, const nlohmann::json& response) {
    if (!answer.is_object()) return;
    auto msg = answer.find("msg");
    TovraRequestManager::uploadResponseLogWithOptionAction(
        actionOf(response), msg != answer.end() && msg->is_string() ? msg->get<std::string>() : "",
        codeText(answer), [](auto&&...) {});
}

TovraResponseBlock TovraResponseLog::outcomeThenLog(TovraChainCallbacks::Success success,
                                                    TovraChainCallbacks::Failure failure) {
    return [success = std::move(success), failure = std::move(failure)](
               const nlohmann::json& answer, const std::string&, const nlohmann::json& response,
               const std::optional<TovraError>& error, const std::string&) {
        // This only posts the outcome, so the log does not wait for the caller's callback.
        TovraModuleLogin::requestResponseProcess(answer, error, success, failure);
        upLoadAction(answer, response);
    };
}
