/*
 * Supplies the defaults a JSON model falls back on: an unknown key reads as null and is logged
 * when set, coding goes to the inherited decodeFields and encodeFields, and the key table has no
 * entries until a subclass overrides it.
 */
#include "app/gateway/model/KibJsonObject.h"

#include "app/gateway/model/ModelKeyTable.h"
#include "app/gateway/model/ModelLog.h"

void KibJsonObject::initWithDictionary(const nlohmann::json& value) {
    if (!applyDictionary(value)) {
        ModelLog::write(ModelLog::Kind::Console, "object init failed, not dictionary");
    }
}

void KibJsonObject::setValue_forUndefinedKey(const nlohmann::json& value, const std::string& key) {
    // Logs the class and the key but not the value, which is then dropped.
    ModelLog::write(ModelLog::Kind::Error, "key(" + className() + "." + key + ") is not found");
}

nlohmann::json KibJsonObject::valueForUndefinedKey(const std::string& key) const {
    return nullptr;
}

void KibJsonObject::initWithCoder(const platform::KeyedArchive& coder) {
    decodeFields(coder);
}

void KibJsonObject::encodeWithCoder(platform::KeyedArchive& coder) const {
    encodeFields(coder);
}

std::shared_ptr<KibJsonObject> KibJsonObject::copyWithZone() const {
    return std::make_shared<KibJsonObject>();
}

std::shared_ptr<KibJsonObject> KibJsonObject::mutableCopyWithZone() const {
    return std::make_shared<KibJsonObject>();
}

std::string KibJsonObject::archivedText() const {
    // The archive is labelled with className() because unarchiveModel compares that label and
    // returns null for another class.
    platform::KeyedArchive archive(className());
    encodeWithCoder(archive);
    return archive.text();
}

const ModelKeyTable& KibJsonObject::keyTable() const {
    static const ModelKeyTable table("KibJsonObject");
    return table;
}
