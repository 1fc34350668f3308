/*
 * Holds a category as three raw JSON values, so a field that was never set is null rather than an
 * empty string.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// A topic category of a circle.
class ZoneCategory : public KibJsonObject {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, categoryId, CategoryId);
    MODEL_PROPERTY(nlohmann::json, categoryName, CategoryName);
    MODEL_PROPERTY(nlohmann::json, categoryIcon, CategoryIcon);
};
