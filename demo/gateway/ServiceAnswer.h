#pragma once

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace demo {

// How the gateway answers one service call once its key and sign are good.
struct ServiceAnswer {
    enum class Kind { payload, failure, raw, httpStatus };

    Kind kind = Kind::payload;
    nlohmann::json payload;   // payload
    long long code = 0;       // failure: the envelope's "message_code"
    std::string description;  // failure: the envelope's "description"
    std::string body;         // raw: the whole reply
    std::string contentType;  // raw
    int status = 200;         // httpStatus: the reply's status, with an empty body

    static ServiceAnswer withPayload(nlohmann::json payload);
    static ServiceAnswer failure(long long code, std::string description);
    static ServiceAnswer raw(std::string body, std::string contentType = "application/json");
    static ServiceAnswer httpStatus(int status);
};

// The answer a service's demo data file gives to a call's payload. The file holds either
// {"payload": X}, or {"answers": [...]} whose entries are tried in order: an entry's "match"
// array must be a prefix of the call's payload array (a null element matches anything; an entry
// without "match" matches every call) and the entry gives a "payload", or a "message_code" with
// a "description". Nothing when the file has no such form or no entry matches.
std::optional<ServiceAnswer> answerFromData(const nlohmann::json& file,
                                            const nlohmann::json& request);

// Answers that tests install per service, ahead of the demo data.
class ServiceAnswers {
  public:
    void set(const std::string& service, ServiceAnswer answer);
    void remove(const std::string& service);
    void clear();
    std::optional<ServiceAnswer> find(const std::string& service) const;

  private:
    mutable std::mutex mutex_;
    std::map<std::string, ServiceAnswer> answers_;
};

}  // namespace demo
