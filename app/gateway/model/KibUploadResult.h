#pragma once

#include <nlohmann/json.hpp>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// One file record of the resource proxy's upload answer. The file id arrives as "id"; the
// record's "crc" is of no use here and dropped quietly.
class KibUploadResult : public KibJsonObject {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, full_name, Full_name);
    MODEL_PROPERTY(nlohmann::json, basename, Basename);
    MODEL_PROPERTY(nlohmann::json, suffix, Suffix);
    MODEL_PROPERTY(nlohmann::json, file_id, File_id);
    MODEL_PROPERTY(nlohmann::json, download_url, Download_url);
    MODEL_PROPERTY(nlohmann::json, length, Length);
};
