#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/foundation/SqliteStatement.h"

class KibMessageCustom;
class KibMessageData;

// The conversions between a message and a row of the store's `message` table.
class KibMessageRow {
  public:
    // A JSON value as a bound parameter: a string as text, a number as a number, a boolean as
    // 0 or 1, null as null, anything else as its JSON text.
    static platform::SqliteValue valueOf(const nlohmann::json& value);
    // The `others` column: the dictionary as pretty-printed UTF-8 JSON, "{}" for no dictionary.
    static platform::SqliteBlob othersBlob(const nlohmann::json& others);

    // Every column by name (the full form).
    static std::shared_ptr<KibMessageCustom> fullMessage(const platform::SqliteStatement& row);
    // Only messageId, time, content, title, isReaded, msgType, userId and others.
    static std::shared_ptr<KibMessageCustom> subscriptionMessage(
        const platform::SqliteStatement& row);

  private:
    static std::shared_ptr<KibMessageCustom> message(const platform::SqliteStatement& row,
                                                     bool full);
    static nlohmann::json text(const platform::SqliteStatement& row, std::string_view column);
    static nlohmann::json number(const platform::SqliteStatement& row, std::string_view column);
    static nlohmann::json others(const platform::SqliteStatement& row);
};
