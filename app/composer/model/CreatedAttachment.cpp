/*
 * Extends the KibAttachment key table with the selected and index keys, in a static table built on
 * the first call.
 */
#include "app/composer/model/CreatedAttachment.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& CreatedAttachment::keyTable() const {
    static const ModelKeyTable table = ModelKeyTable("CreatedAttachment", KibAttachment::keyTable())
                                           .key("selected", &CreatedAttachment::selected_)
                                           .key("index", &CreatedAttachment::index_);
    return table;
}
