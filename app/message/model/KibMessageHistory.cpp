/*
 * Fills a history from a poll reply through a key table in which the short and the long spelling
 * of a name lead to one field.
 */
#include "app/message/model/KibMessageHistory.h"

#include "app/gateway/model/ModelKeyTable.h"

void KibMessageHistory::initWithDictionary(const nlohmann::json& value) {
    // The constructor leaves an empty list, so without this reset a reply lacking "m" would look
    // like one with zero messages. It stands before the base call, since a later reset would wipe
    // what was just read.
    messages_.reset();
    KibJsonObject::initWithDictionary(value);
}

const ModelKeyTable& KibMessageHistory::keyTable() const {
    using T = KibMessageHistory;
    static const ModelKeyTable table = ModelKeyTable("KibMessageHistory")
                                           .key("u", &T::userId_)
                                           .key("userId", &T::userId_)
                                           .key("l", &T::limit_)
                                           .key("limit", &T::limit_)
                                           .key("t", &T::time_)
                                           .key("time", &T::time_)
                                           .key("k", &T::ack_)
                                           .key("ack", &T::ack_)
                                           .key("m", &T::messages_)
                                           .drop("r")
                                           .drop("a");
    return table;
}
