/*
 * Exchanges an access token for a cookie answer and, when asked, presents the page that answer
 * belongs to. openMyPage and getMypageCookie send the same request and let sortAnswer judge the
 * reply on the main loop. An accepted reply takes openMyPage on to openPage, while getMypageCookie
 * ends there. Nothing is kept between calls: the callbacks and the controller travel inside the
 * lambdas.
 */
#include "account/modules/TovraModuleMyPage.h"

#include "account/chain/TovraResponseLog.h"
#include "account/core/TovraUtil.h"
#include "account/request/TovraNewRequest.h"
#include "account/request/TovraRequestManager.h"
#include "platform/foundation/RunLoop.h"

namespace {

using Json = nlohmann::json;

void onMain(std::function<void()> work) {
    platform::RunLoop::main().post(std::move(work));
}

// A cookie answer's refusal: its code and the answer when it says why, else -899406. A
// "result" that does not read as a number is refused with -98760 and the answer.
TovraError refusalOf(const Json& answer, std::int64_t code) {
    // With {"result": 5, "msg": "x"} the error carries 5 and the answer; with {"result": 5} alone
    // it carries kUnreadableAnswer, and the 5 is lost.
    if (code == TovraUtil::kUnreadableResult || answer.contains("msg"))
        return TovraUtil::createErrorWithDic(answer, code);
    return TovraUtil::createErrorWithCode(TovraNewRequest::kUnreadableAnswer);
}

// One of the two on the main loop: the answer's when its "result" reads 0 (strictly: a text
// without digits is no 0), else the failure.
void sortAnswer(const Json& answer, const std::optional<TovraError>& error,
                std::function<void(const Json&)> accepted, TovraModuleMyPage::Failure failure) {
    // The lambda copies what it needs, because the references given to the request's callback may
    // be gone by the time the loop runs it.
    onMain([answer, error, accepted, failure] {
        if (error) return failure(*error);
        // Tested before the code is read, so that resultCode and refusalOf get objects only.
        if (!answer.is_object())
            return failure(TovraUtil::createErrorWithCode(TovraNewRequest::kUnreadableAnswer));
        const auto code = TovraUtil::resultCode(answer);
        if (code == 0) return accepted(answer);
        failure(refusalOf(answer, code));
    });
}

}  // namespace

void TovraModuleMyPage::openMyPage(const std::string& token,
                                   const std::shared_ptr<platform::ViewController>& controller,
                                   Success success, Failure failure) {
    // The failure runs before this method returns, so the caller must be ready for it inside its
    // own call.
    if (token.empty()) return failure(TovraUtil::createErrorWithCode(kEmptyToken));
    TovraRequestManager::requestMyPageCookie(
        token,
        [controller, success, failure](const Json& answer, const std::string&, const Json& response,
                                       const std::optional<TovraError>& error, const std::string&) {
            // Logged ahead of the sorting, so a refused answer is logged as well as an accepted
            // one.
            TovraResponseLog::upLoadAction(answer, response);
            sortAnswer(
                answer, error,
                [controller, success, failure](const Json& accepted) {
                    openPage(accepted, controller, 0, success, failure);
                },
                failure);
        });
}

void TovraModuleMyPage::openPage(const Json& answer,
                                 const std::shared_ptr<platform::ViewController>& controller,
                                 int type, Success success, Failure failure) {
    TovraRequestManager::sendAccountOpenMyPage(
        answer, controller, type,
        [success, failure](const Json& result, const std::string&, const Json& response,
                           const std::optional<TovraError>& error, const std::string&) {
            TovraResponseLog::upLoadAction(result, response);
            if (error) return failure(*error);
            // A null result without an error reaches neither callback.
            if (!result.is_null()) success(result);
        });
}

void TovraModuleMyPage::getMypageCookie(const std::string& token, Success success,
                                        Failure failure) {
    TovraRequestManager::requestMyPageCookie(
        token, [success, failure](const Json& answer, const std::string&, const Json&,
                                  const std::optional<TovraError>& error, const std::string&) {
            // The caller's success takes the place of openPage here, so it receives the accepted
            // cookie answer itself.
            sortAnswer(answer, error, success, failure);
        });
}
