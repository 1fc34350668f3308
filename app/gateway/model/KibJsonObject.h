#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "app/gateway/model/KeyValueModel.h"
#include "platform/foundation/KeyedArchive.h"

// The base of the app's own JSON models: built key by key from a dictionary, a JSON null read
// as absent, an unknown key logged at error level and skipped. A model archives the members its
// table marks as archived.
class KibJsonObject : public KeyValueModel {
  public:
    // Logs "object init failed, not dictionary" when the value is no dictionary.
    void initWithDictionary(const nlohmann::json& value) override;
    void setValue_forUndefinedKey(const nlohmann::json& value, const std::string& key) override;
    nlohmann::json valueForUndefinedKey(const std::string& key) const override;
    bool keepsNullValues() const override { return false; }

    static bool allowsKeyedCoding() { return true; }
    virtual void initWithCoder(const platform::KeyedArchive& coder);
    virtual void encodeWithCoder(platform::KeyedArchive& coder) const;
    // A copy is a new, empty object unless a model that is really copied overrides these.
    virtual std::shared_ptr<KibJsonObject> copyWithZone() const;
    virtual std::shared_ptr<KibJsonObject> mutableCopyWithZone() const;

    // The keyed archive of this object as text.
    std::string archivedText() const;

  protected:
    const ModelKeyTable& keyTable() const override;
};

// The object of class M kept in an archive's text; null when the text is no archive or holds
// another class.
template <class M>
std::shared_ptr<M> unarchiveModel(std::string_view text) {
    auto archive = platform::KeyedArchive::fromText(text);
    if (!archive) return nullptr;
    auto model = std::make_shared<M>();
    if (archive->className() != model->className()) return nullptr;
    model->initWithCoder(*archive);
    return model;
}
