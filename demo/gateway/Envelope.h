#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace demo {

// The result codes the demo gateway answers with inside the envelope.
namespace gatewayCode {
inline constexpr long long success = 10000;
inline constexpr long long wrongApp = 10002;
inline constexpr long long wrongSign = 10003;
inline constexpr long long noService = 10004;
inline constexpr long long badBody = 10005;
}  // namespace gatewayCode

// The texts that go with them.
std::string gatewayCodeText(long long code);

struct EnvelopeAddress {
    std::string appId;
    std::string target;
    std::string service;
};

// The envelope of every gateway answer: a header telling how the call went and the body with the
// service's payload.
nlohmann::json makeEnvelope(const EnvelopeAddress& address, long long code,
                            const std::string& description, nlohmann::json payload, double now);

}  // namespace demo
