#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

class ModelKeyTable;
namespace platform {
class KeyedArchive;
}

// The key-value model beneath the system's model bases. A model is built by offering each
// key/value pair of a dictionary to setValue, the pairs holding null first and then the others,
// each group in the dictionary's order (so a null never overwrites the value that another key
// of the same dictionary gave a shared member). setValue hands the value
// to the member that the key names in the model's key table, or else to
// setValue_forUndefinedKey. Each model class declares its table once (see ModelKeyTable).
class KeyValueModel {
  public:
    virtual ~KeyValueModel() = default;

    // Fills the fields from a dictionary; any other value leaves them absent.
    virtual void initWithDictionary(const nlohmann::json& value);
    virtual void setValue(const nlohmann::json& value, const std::string& key);
    virtual void setValue_forUndefinedKey(const nlohmann::json& value, const std::string& key) = 0;
    // The JSON value of a key's member (null when absent or when the member is a model).
    nlohmann::json valueForKey(const std::string& key) const;
    virtual nlohmann::json valueForUndefinedKey(const std::string& key) const = 0;
    // The request dictionary of a model sent to the server: its keys marked as sent; null for a
    // model that is never sent.
    virtual nlohmann::json dictionary() const;
    // Whether a JSON null is kept as a value or reads as absent, for members that can tell.
    virtual bool keepsNullValues() const = 0;

    const std::string& className() const;

  protected:
    virtual const ModelKeyTable& keyTable() const = 0;

    // Offers each pair to setValue; false, offering nothing, when the value is no dictionary.
    bool applyDictionary(const nlohmann::json& value);
    // The members whose keys are marked as archived, each under its key.
    void encodeFields(platform::KeyedArchive& coder) const;
    void decodeFields(const platform::KeyedArchive& coder);
};

// A new model of class M built from any JSON value.
template <class M>
std::shared_ptr<M> makeModel(const nlohmann::json& value) {
    auto model = std::make_shared<M>();
    model->initWithDictionary(value);
    return model;
}
