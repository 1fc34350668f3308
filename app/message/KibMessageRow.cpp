#include "app/message/KibMessageRow.h"

#include "app/message/model/KibMessageCustom.h"
#include "app/message/model/KibMessageData.h"

using platform::SqliteBlob;
using platform::SqliteColumnType;
using platform::SqliteStatement;
using platform::SqliteValue;

SqliteValue KibMessageRow::valueOf(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return static_cast<long long>(value.get<bool>() ? 1 : 0);
    if (value.is_number_integer()) return value.get<long long>();
    if (value.is_number_unsigned()) {
        // Beyond the signed range SQLite keeps it as a real, as it would the text.
        return static_cast<double>(value.get<unsigned long long>());
    }
    if (value.is_number_float()) return value.get<double>();
    if (value.is_null()) return nullptr;
    return value.dump();
}

SqliteBlob KibMessageRow::othersBlob(const nlohmann::json& others) {
    const nlohmann::json object = others.is_object() ? others : nlohmann::json::object();
    return SqliteBlob{object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace)};
}

std::shared_ptr<KibMessageCustom> KibMessageRow::fullMessage(const SqliteStatement& row) {
    return message(row, true);
}

std::shared_ptr<KibMessageCustom> KibMessageRow::subscriptionMessage(const SqliteStatement& row) {
    return message(row, false);
}

namespace {

// A well-formed UTF-8 sequence (no overlong forms, surrogates or code points past U+10FFFF).
bool isUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80                   ? 0
                          : lead >= 0xC2 && lead < 0xE0 ? 1
                          : lead >= 0xE0 && lead < 0xF0 ? 2
                          : lead >= 0xF0 && lead < 0xF5 ? 3
                                                        : -1;
        if (extra < 0 || (extra > 0 && i + extra >= text.size())) return false;
        unsigned code = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        if ((extra == 2 && (code < 0x800 || (code >= 0xD800 && code < 0xE000))) ||
            (extra == 3 && (code < 0x10000 || code > 0x10FFFF)))
            return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

// A column another program filled with bytes that are no UTF-8 text reads as no text: a JSON
// string must hold UTF-8, and every later writer of the message would fail on it.
nlohmann::json KibMessageRow::text(const SqliteStatement& row, std::string_view column) {
    auto value = row.columnText(column);
    if (!value || !isUtf8(*value)) return nullptr;
    return *value;
}

nlohmann::json KibMessageRow::number(const SqliteStatement& row, std::string_view column) {
    auto index = row.columnIndex(column);
    if (!index) return nullptr;
    switch (row.columnType(*index)) {
        case SqliteColumnType::Integer:
            return row.columnInteger(*index);
        case SqliteColumnType::Float:
            return row.columnDouble(*index);
        default:
            return nullptr;
    }
}

nlohmann::json KibMessageRow::others(const SqliteStatement& row) {
    auto blob = row.columnBlob("others");
    if (!blob) return nullptr;
    auto parsed = nlohmann::json::parse(blob->bytes, nullptr, false);
    return parsed.is_discarded() ? nlohmann::json() : parsed;
}

std::shared_ptr<KibMessageCustom> KibMessageRow::message(const SqliteStatement& row, bool full) {
    KibMessageData data;
    data.setMessageId(text(row, "messageId"));
    data.setTime(number(row, "time"));
    data.setContent(text(row, "content"));
    data.setTitle(text(row, "title"));
    data.setIsReaded(number(row, "isReaded"));
    data.setMsgType(text(row, "msgType"));
    data.setUserId(text(row, "userId"));
    data.setOthers(others(row));
    if (full) {
        data.setTrainId(text(row, "trainId"));
        data.setTrainingType(text(row, "trainingType"));
        data.setTopicId(text(row, "topicId"));
        data.setGroupId(text(row, "groupId"));
        data.setIsGreat(number(row, "isGreat"));
    }
    return KibMessageCustom::initWithMessageData(data);
}
