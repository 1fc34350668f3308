/*
 * Sends the login chain's requests that show no page and turns their answers into success or
 * failure. The number retrievals share handleRetrieval, which stores a good answer in the shared
 * TovraGlobalDataManager and merges its access codes into the result, or on a redirect code tries
 * the returned addresses one after another. These report directly from the request's callback,
 * whereas requestResponseProcess posts its outcome to the main loop. Stored error records are
 * read, cut, split and uploaded on the global work queue, their outcomes ignored.
 */
#include "account/chain/TovraModuleLogin.h"

#include <memory>

#include "account/core/TovraGlobalDataManager.h"
#include "account/core/TovraSDKgetDomailListResponseModel.h"
#include "account/core/TovraUtil.h"
#include "account/crypto/TovraCryptoBridge.h"
#include "account/package/TovraFileManager.h"
#include "account/request/TovraNewRequest.h"
#include "account/request/TovraRequestManager.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WorkQueue.h"

namespace {

using Json = nlohmann::json;

void onMain(std::function<void()> work) {
    platform::RunLoop::main().post(std::move(work));
}

std::optional<Json> decrypted(const Json& answer) {
    const auto it = answer.find("data");
    if (it == answer.end() || !it->is_string()) return std::nullopt;
    return TovraUtil::getDictionary(TovraCryptoBridge::decryptPreGetMobileAnswer(*it));
}

void storeRetrieval(const Json& answer) {
    TovraGlobalDataManager::sharedAppKey()->setPreGetMobileResponseModel(
        std::make_shared<TovraSDKPreGetMobileResponseModel>(answer));
}

}  // namespace

void TovraModuleLogin::requestResponseProcess(const Json& answer,
                                              const std::optional<TovraError>& error,
                                              Success success, Failure failure) {
    // Captured by value because the work can run after this call has returned. An error wins over
    // an answer here, unlike in handleRetrieval.
    onMain([answer, error, success, failure] {
        if (error) return failure(*error);
        if (answer.is_object()) {
            const auto code = TovraUtil::resultCode(answer);
            if (code == 0) return success(answer);
            return failure(TovraUtil::createErrorWithDic(answer, code));
        }
        failure(TovraUtil::createErrorWithCode(TovraNewRequest::kUnreadableAnswer));
    });
}

void TovraModuleLogin::handleRetrieval(const Json& answer, const std::optional<TovraError>& error,
                                       Success success, Failure failure) {
    // The error counts only when there is no object answer; with one, its result code decides.
    if (!answer.is_object()) {
        return failure(error ? *error
                             : TovraUtil::createErrorWithCode(TovraNewRequest::kUnreadableAnswer));
    }
    const auto code = TovraUtil::resultCode(answer);
    if (code == kRedirect) {
        std::vector<std::string> urls;
        // Data that is missing, cannot be opened or holds no urls array leaves the list empty, and
        // followRedirects then fails with kGatewayFailed.
        if (auto data = decrypted(answer);
            data && data->contains("urls") && (*data)["urls"].is_array()) {
            for (const auto& url : (*data)["urls"])
                if (url.is_string()) urls.push_back(url.get<std::string>());
        }
        return followRedirects(std::move(urls), std::move(success), std::move(failure));
    }
    if (code != 0) return failure(TovraUtil::createErrorWithDic(answer, code));
    // Stored before data is erased: the model is built from the full answer and read back just
    // below for the access codes.
    storeRetrieval(answer);
    auto out = answer;
    out.erase("data");
    // Kept as a named value, since items() only refers to the object it walks. An answer with
    // result, msg and data goes out as result and msg plus these codes, which replace equal keys.
    const auto codes =
        TovraGlobalDataManager::sharedAppKey()->preGetMobileResponseModel()->getAccessCodeDic();
    for (const auto& [key, value] : codes.items()) out[key] = value;
    success(out);
}

void TovraModuleLogin::preGetMobileAccessCode(const std::string& mode, Success success,
                                              Failure failure) {
    TovraRequestManager::preGetMobileAccessCode(
        mode, [success, failure](const Json& answer, const std::string&, const Json&,
                                 const std::optional<TovraError>& error, const std::string&) {
            handleRetrieval(answer, error, success, failure);
        });
}

void TovraModuleLogin::requestNetWithURLStr(const std::string& url, const TovraParams& params,
                                            Success success, Failure failure) {
    TovraRequestManager::requestNetWithURLStr(
        url, params,
        [success, failure](const Json& answer, const std::string&, const Json&,
                           const std::optional<TovraError>& error, const std::string&) {
            handleRetrieval(answer, error, success, failure);
        });
}

void TovraModuleLogin::canGetMobile(Success success, Failure failure) {
    TovraRequestManager::canGetMobile(
        [success, failure](const Json& answer, const std::string&, const Json&,
                           const std::optional<TovraError>& error, const std::string&) {
            handleRetrieval(answer, error, success, failure);
        });
}

void TovraModuleLogin::followRedirects(std::vector<std::string> urls, Success success,
                                       Failure failure) {
    // Only the front is tested; an address further back is tested when its turn comes. Given X, A,
    // B with only X refused, X is dropped and A tried; if A fails the next round gets B, and if B
    // fails an empty list, which ends in kGatewayFailed.
    while (!urls.empty() && !TovraSDKgetDomailListResponseModel::isTrustGetMobileHost(urls[0]))
        urls.erase(urls.begin());
    if (urls.empty())
        return failure(TovraUtil::createErrorWithCode(TovraRequestManager::kGatewayFailed));
    const auto first = urls.front();
    urls.erase(urls.begin());
    // The attempt's own error is discarded. Each round takes at least one address off, so the
    // chain ends.
    preGetMobileRedirect(first, success, [urls, success, failure](const TovraError&) {
        followRedirects(urls, success, failure);
    });
}

void TovraModuleLogin::preGetMobileRedirect(const std::string& url, Success success,
                                            Failure failure) {
    TovraRequestManager::preGetMobileRedirect(
        url, [success, failure](const Json& answer, const std::string&, const Json&,
                                const std::optional<TovraError>&, const std::string&) {
            // The request's own error is not passed on. Code 30002 counts as a plain failure
            // below, so one redirect cannot lead to another.
            if (!answer.is_object())
                return failure(TovraUtil::createErrorWithCode(TovraRequestManager::kGatewayFailed));
            const auto code = TovraUtil::resultCode(answer);
            if (code != 0) return failure(TovraUtil::createErrorWithDic(answer, code));
            storeRetrieval(answer);
            auto out = answer;
            out.erase("data");
            if (auto data = decrypted(answer)) {
                for (const auto& [key, value] : data->items()) out[key] = value;
            }
            success(out);
        });
}

void TovraModuleLogin::getDomailList(Success success, Failure failure) {
    if (!TovraSDKgetDomailListResponseModel::isTrustInfoTimeNeedToUpdate()) return;
    TovraRequestManager::getDomailList(
        [success, failure](const Json& answer, const std::string&, const Json&,
                           const std::optional<TovraError>& error, const std::string&) {
            if (error) return failure(*error);
            const auto code = TovraUtil::resultCode(answer);
            if (code != 0) return failure(TovraUtil::createErrorWithDic(answer, code));
            TovraSDKgetDomailListResponseModel record(answer);
            // Saved before the caller hears of success; an error or a nonzero code returns above
            // and saves nothing.
            record.saveDomainListToKeyChain();
            success(answer);
        });
}

void TovraModuleLogin::bindUserDevice(const Json& result) {
    if (!result.is_object() || !result.contains("confirmCode")) return;
    // A text code is taken as it is, because dump would add quotes; a number such as 1234 becomes
    // the text 1234.
    const auto code = result["confirmCode"].is_string() ? result["confirmCode"].get<std::string>()
                                                        : result["confirmCode"].dump();
    platform::WorkQueue::global().async(
        [code] { TovraRequestManager::bindUserDevice(code, [](auto&&...) {}); });
}

std::vector<std::vector<std::string>> TovraModuleLogin::batches(
    const std::vector<std::string>& records) {
    std::vector<std::vector<std::string>> out;
    // min keeps the last end within the list: 7 records give batches of 3, 3 and 1, and an empty
    // list gives none.
    for (std::size_t i = 0; i < records.size(); i += kBatch)
        out.emplace_back(records.begin() + i,
                         records.begin() + std::min(records.size(), i + kBatch));
    return out;
}

void TovraModuleLogin::processExceptionUpload() {
    platform::WorkQueue::global().async([] {
        if (auto records = TovraFileManager::readContentsFromErrorFile();
            records && !records->empty()) {
            // 50 records all go up, in 17 batches; 51 are cut to the first 30, which make 10.
            if (records->size() > kMostRecords) records->resize(kRecordsKept);
            uploadErrorInfoLog(*records);
        }
        // Runs also when nothing was read. The uploads carry their own text by now and do not need
        // the file.
        TovraFileManager::deleteErrorFile();
    });
}

void TovraModuleLogin::uploadErrorInfoLog(const std::vector<std::string>& records) {
    for (const auto& batch : batches(records)) {
        // Made into text before queueing, since batch refers into a list that lives only as long
        // as the loop.
        const auto text = Json(batch).dump(2);
        platform::WorkQueue::global().async([text] {
            TovraRequestManager::uploadErrorInfoLog("updateResource.do", text, [](auto&&...) {});
        });
    }
}
