/*
 * Maps an upload record's keys to members for reading only: no key carries a sent or archived
 * flag.
 */
#include "app/gateway/model/KibUploadResult.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& KibUploadResult::keyTable() const {
    using T = KibUploadResult;
    // Both "file_id" and "id" fill file_id_, so when a record has both, whichever is set last
    // stays.
    static const ModelKeyTable table = ModelKeyTable("KibUploadResult")
                                           .key("full_name", &T::full_name_)
                                           .key("basename", &T::basename_)
                                           .key("suffix", &T::suffix_)
                                           .key("file_id", &T::file_id_)
                                           .key("id", &T::file_id_)
                                           .key("download_url", &T::download_url_)
                                           .key("length", &T::length_)
                                           .drop("crc");
    return table;
}
