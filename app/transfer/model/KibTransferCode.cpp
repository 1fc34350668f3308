/*
 * Translates wire codes into the texts the pages show and converts times between milliseconds and
 * seconds. Both lookups walk a small table from the top and return at the first equal code. Since
 * JSON equality also compares type, the number 3 does not match the text "03" and takes the
 * fallback.
 */
#include "app/transfer/model/KibTransferCode.h"

#include <cmath>
#include <utility>

#include "platform/foundation/Json.h"

namespace {

// In the order the codes are tested; 其他 is never offered by the forms, only received.
const std::pair<const char*, const char*> kTransportations[] = {
    {"03", "汽车"}, {"01", "火车"}, {"02", "飞机"}, {"04", "其他"}};

}  // namespace

std::string KibTransferCode::transportationName(const nlohmann::json& code,
                                                const std::string& other) {
    for (const auto& [value, name] : kTransportations) {
        if (code == value) return name;
    }
    return other;
}

std::string KibTransferCode::statusLabel(const nlohmann::json& status) {
    static const std::pair<const char*, const char*> labels[] = {
        {"0", "待定"},       {"1", "不需要接送站"}, {"2", "已回执"},
        {"3", "需要接送站"}, {"4", "行程变更"},
    };
    for (const auto& [value, label] : labels) {
        if (status == value) return label;
    }
    return "";
}

long long KibTransferCode::secondsFromMilliseconds(const nlohmann::json& milliseconds) {
    // Integer division drops the part below a second: 1999 gives 1 and -1999 gives -1.
    return platform::Json::integer(milliseconds).value_or(0) / 1000;
}

long long KibTransferCode::millisecondsFromSeconds(double seconds) {
    double milliseconds = seconds * 1000;
    // Written as a negated less-than so that NaN, which fails the comparison, also gives 0. The
    // cast below would be undefined for NaN or for a value outside long long, whose limit is about
    // 9.22e18.
    if (!(std::fabs(milliseconds) < 9.2e18)) return 0;
    return static_cast<long long>(std::trunc(milliseconds));
}
