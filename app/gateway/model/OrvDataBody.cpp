/*
 * Links the JSON key "payload" to payload_ through one table built on the first call.
 */
#include "app/gateway/model/OrvDataBody.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& OrvDataBody::keyTable() const {
    static const ModelKeyTable table =
        ModelKeyTable("OrvDataBody").key("payload", &OrvDataBody::payload_);
    return table;
}
