/*
 * Links the header's JSON keys to its members through one table, built on the first call and
 * shared by all instances after that.
 */
#include "app/gateway/model/OrvDataHeader.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& OrvDataHeader::keyTable() const {
    using T = OrvDataHeader;
    // "header_description" and "description" lead to the same member, so the text is found under
    // either key.
    static const ModelKeyTable table = ModelKeyTable("OrvDataHeader")
                                           .key("messageId", &T::messageId_)
                                           .key("op_code", &T::op_code_)
                                           .key("timestamp", &T::timestamp_)
                                           .key("destination", &T::destination_)
                                           .key("message_code", &T::message_code_)
                                           .key("header_description", &T::header_description_)
                                           .key("description", &T::header_description_);
    return table;
}
