/*
 * Answers unknown keys for the models built on it by logging and carrying on, so an extra key in
 * the JSON does not stop a mapping.
 */
#include "app/gateway/model/OrvJsonModal.h"

#include "app/gateway/model/ModelKeyTable.h"
#include "app/gateway/model/ModelLog.h"
#include "platform/foundation/JsonText.h"

void OrvJsonModal::setValue_forUndefinedKey(const nlohmann::json& value, const std::string& key) {
    ModelLog::write(ModelLog::Kind::Console, "Set value:" + platform::JsonText::describe(value) +
                                                 " for undefinedKey:" + key);
}

nlohmann::json OrvJsonModal::valueForUndefinedKey(const std::string& key) const {
    ModelLog::write(ModelLog::Kind::Console, "undefinedKey:" + key);
    // nullptr becomes a JSON null, so a caller cannot tell an unknown key from a stored null.
    return nullptr;
}

// A table without keys, for types that do not override this.
const ModelKeyTable& OrvJsonModal::keyTable() const {
    static const ModelKeyTable table("OrvJsonModal");
    return table;
}
