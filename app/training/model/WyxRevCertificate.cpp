/*
 * Maps a certificate's keys to its fields through one shared table. Two names differ from their
 * keys: "id" fills cerId_ and "description" fills des_. The status is held as a whole number and
 * isCertificate as a boolean; the rest stay as JSON values.
 */
#include "app/training/model/WyxRevCertificate.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& WyxRevCertificate::keyTable() const {
    using T = WyxRevCertificate;
    static const ModelKeyTable table = ModelKeyTable("WyxRevCertificate")
                                           .key("id", &T::cerId_)
                                           .key("resId", &T::resId_)
                                           .key("url", &T::url_)
                                           .key("status", &T::status_)
                                           .key("getStatus", &T::getStatus_)
                                           .key("description", &T::des_)
                                           .key("purpose", &T::purpose_)
                                           .key("isCertificate", &T::isCertificate_);
    return table;
}
