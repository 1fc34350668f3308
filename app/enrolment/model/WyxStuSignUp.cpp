/*
 * Reads one day of a trainee's attendance and passes its three statuses to WyxSignDay, which
 * leaves out the absent periods. getKeys and getValues share periodValues, so a text and its
 * status sit at the same index.
 */
#include "app/enrolment/model/WyxStuSignUp.h"

#include "app/enrolment/model/WyxSignDay.h"
#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& WyxStuSignUp::keyTable() const {
    static const ModelKeyTable table =
        ModelKeyTable("WyxStuSignUp")
            .convert<WyxStuSignUp>("signDate",
                                   [](WyxStuSignUp& day, const nlohmann::json& value) {
                                       // The raw day and its display text are set in one step, so
                                       // neither is left over from an earlier value.
                                       day.signDate_ = value;
                                       day.stringDate_ = WyxSignDay::displayDate(value);
                                   })
            .key("amSignStatus", &WyxStuSignUp::amSignStatus_)
            .key("pmSignStatus", &WyxStuSignUp::pmSignStatus_)
            .key("anSignStatus", &WyxStuSignUp::anSignStatus_);
    return table;
}

std::vector<std::optional<nlohmann::json>> WyxStuSignUp::periodValues() const {
    std::vector<std::optional<nlohmann::json>> values;
    for (const auto* status : {&amSignStatus_, &pmSignStatus_, &anSignStatus_}) {
        // Null alone means absent. A status of 0 is a real answer, not signed, and has to stay in
        // the list; the empty entry holds the period's position.
        values.push_back(status->is_null() ? std::nullopt : std::optional(*status));
    }
    return values;
}

std::vector<std::string> WyxStuSignUp::getKeys() const {
    return WyxSignDay::keys(periodValues());
}

std::vector<nlohmann::json> WyxStuSignUp::getValues() const {
    return WyxSignDay::values(periodValues());
}
