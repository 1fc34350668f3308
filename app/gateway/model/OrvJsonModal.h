#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "app/gateway/model/KeyValueModel.h"

// The model base of the gateway's envelope types and of the update-check answer: values are
// kept exactly as the JSON reader produced them (a JSON null as the null value), an unknown key
// is logged on the console and skipped, and a value that is no dictionary gives an empty model
// without a word. Envelope types are never sent, so dictionary() is null.
class OrvJsonModal : public KeyValueModel {
  public:
    void setValue_forUndefinedKey(const nlohmann::json& value, const std::string& key) override;
    nlohmann::json valueForUndefinedKey(const std::string& key) const override;
    bool keepsNullValues() const override { return true; }

  protected:
    const ModelKeyTable& keyTable() const override;
};
