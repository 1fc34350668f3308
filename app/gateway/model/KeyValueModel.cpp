/*
 * Moves values between JSON, a model's members and an archive by walking the model's key table,
 * whose entries supply the reader and writer for each key. Incoming pairs pass through the virtual
 * setValue, while archiving calls the entries directly.
 */
#include "app/gateway/model/KeyValueModel.h"

#include "app/gateway/model/ModelKeyTable.h"
#include "platform/foundation/KeyedArchive.h"

void KeyValueModel::initWithDictionary(const nlohmann::json& value) {
    applyDictionary(value);
}

bool KeyValueModel::applyDictionary(const nlohmann::json& value) {
    if (!value.is_object()) return false;
    // Where two keys feed one member ("id" and "file_id", say), a null in one must not erase
    // what the other brought: the nulls go first, then the values, each in the keys' order.
    for (bool nulls : {true, false}) {
        // With {"file_id": "7", "id": null} feeding one member, the first pass offers the null and
        // the second "7", so "7" stays; a single pass in key order would end on the null.
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it.value().is_null() == nulls) setValue(it.value(), it.key());
        }
    }
    return true;
}

void KeyValueModel::setValue(const nlohmann::json& value, const std::string& key) {
    if (const auto* entry = keyTable().find(key)) {
        entry->set(*this, value);
    } else {
        setValue_forUndefinedKey(value, key);
    }
}

nlohmann::json KeyValueModel::valueForKey(const std::string& key) const {
    const auto* entry = keyTable().find(key);
    if (!entry) return valueForUndefinedKey(key);
    // A key that is in the table but has no reader gives null and doesn't reach
    // valueForUndefinedKey.
    return entry->get ? entry->get(*this) : nlohmann::json();
}

nlohmann::json KeyValueModel::dictionary() const {
    const auto& table = keyTable();
    if (!table.sendsAny()) return nullptr;
    auto out = nlohmann::json::object();
    for (const auto& entry : table.entries()) {
        const auto& read = entry.send ? entry.send : entry.get;
        if (!read) continue;
        auto value = read(*this);
        // kSent writes the key even when its value is null; kSentIfPresent drops a null. A model
        // whose sent keys are all dropped gives an empty object, not null.
        if ((entry.forms & ModelKeyTable::kSent) ||
            ((entry.forms & ModelKeyTable::kSentIfPresent) && !value.is_null())) {
            out[entry.key] = std::move(value);
        }
    }
    return out;
}

const std::string& KeyValueModel::className() const {
    return keyTable().className();
}

void KeyValueModel::encodeFields(platform::KeyedArchive& coder) const {
    for (const auto& entry : keyTable().entries()) {
        const auto& read = entry.encode ? entry.encode : entry.get;
        if ((entry.forms & ModelKeyTable::kArchived) && read) {
            coder.encodeObject(read(*this), entry.key);
        }
    }
}

void KeyValueModel::decodeFields(const platform::KeyedArchive& coder) {
    for (const auto& entry : keyTable().entries()) {
        if (entry.forms & ModelKeyTable::kArchived) {
            const auto& write = entry.decode ? entry.decode : entry.set;
            // The writer runs for every archived key, including one that encodeFields skipped for
            // want of a reader, so it must accept whatever the archive returns for a missing key.
            write(*this, coder.decodeObjectForKey(entry.key));
        }
    }
}
