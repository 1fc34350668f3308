#pragma once

#include <nlohmann/json.hpp>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// The paging record that list services take and give back. Its request dictionary sends the
// page size, the page number and the total size (null when absent), never the page count.
class KibPage : public KibJsonObject {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, page_size, Page_size);
    MODEL_PROPERTY(nlohmann::json, current_page, Current_page);
    MODEL_PROPERTY(nlohmann::json, total_size, Total_size);
    MODEL_PROPERTY(nlohmann::json, total_page, Total_page);
};
