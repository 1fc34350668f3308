/*
 * Builds an answer's header and body models, filtering its top-level keys first.
 */
#include "app/gateway/model/OrvData.h"

#include "app/gateway/model/ModelKeyTable.h"

void OrvData::setValue(const nlohmann::json& value, const std::string& key) {
    // A key without an entry stops here and does not reach the base class.
    if (keyTable().find(key)) OrvJsonModal::setValue(value, key);
}

const ModelKeyTable& OrvData::keyTable() const {
    static const ModelKeyTable table =
        ModelKeyTable("OrvData").key("header", &OrvData::header_).key("body", &OrvData::body_);
    return table;
}
