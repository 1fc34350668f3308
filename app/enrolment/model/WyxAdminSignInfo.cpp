/*
 * Reads one day of a class's attendance and hands its three rates to WyxSignDay, which drops the
 * absent periods. periodValues decides what counts as present, and both getKeys and getValues
 * start from it, so their results match index by index.
 */
#include "app/enrolment/model/WyxAdminSignInfo.h"

#include "app/enrolment/model/WyxSignDay.h"
#include "app/gateway/model/ModelKeyTable.h"

namespace {

// Characters, not bytes: a rate such as "0%" has two.
std::size_t characterCount(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "号" with its three
        // bytes counts once.
        if ((c & 0xC0) != 0x80) ++count;
    }
    return count;
}

}  // namespace

const ModelKeyTable& WyxAdminSignInfo::keyTable() const {
    static const ModelKeyTable table =
        ModelKeyTable("WyxAdminSignInfo")
            .convert<WyxAdminSignInfo>("date",
                                       [](WyxAdminSignInfo& day, const nlohmann::json& value) {
                                           // Both forms of the day are set together, so the
                                           // display text matches the raw value after reading.
                                           day.date_ = value;
                                           day.stringDate_ = WyxSignDay::displayDate(value);
                                       })
            .key("amSignInfo", &WyxAdminSignInfo::amSignInfo_)
            .key("pmSignInfo", &WyxAdminSignInfo::pmSignInfo_)
            .key("anSignInfo", &WyxAdminSignInfo::anSignInfo_);
    return table;
}

std::vector<std::optional<nlohmann::json>> WyxAdminSignInfo::periodValues() const {
    std::vector<std::optional<nlohmann::json>> values;
    for (const auto* rate : {&amSignInfo_, &pmSignInfo_, &anSignInfo_}) {
        // The type test comes first because get<std::string>() throws on a null or a number. "5%"
        // is present, "-" and "" are not.
        bool present = rate->is_string() && characterCount(rate->get<std::string>()) >= 2;
        // An absent period still takes its place, because WyxSignDay derives the period from the
        // index.
        values.push_back(present ? std::optional(*rate) : std::nullopt);
    }
    return values;
}

std::vector<std::string> WyxAdminSignInfo::getKeys() const {
    return WyxSignDay::keys(periodValues());
}

std::vector<nlohmann::json> WyxAdminSignInfo::getValues() const {
    return WyxSignDay::values(periodValues());
}
