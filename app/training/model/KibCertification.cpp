/*
 * Reads a certificate's grant flag and picture path as they come, and interprets the flag only
 * when isGranted is called.
 */
#include "app/training/model/KibCertification.h"

#include "app/gateway/model/ModelKeyTable.h"
#include "platform/foundation/Json.h"

bool KibCertification::isGranted() const {
    // A flag that yields no boolean counts as not granted.
    return platform::Json::boolean(isGrant_).value_or(false);
}

const ModelKeyTable& KibCertification::keyTable() const {
    static const ModelKeyTable table = ModelKeyTable("KibCertification")
                                           .key("isGrant", &KibCertification::isGrant_)
                                           .key("certImgPath", &KibCertification::certImgPath_);
    return table;
}
