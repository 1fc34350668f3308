/*
 * Adds no keys; every field mapping is inherited from KibReview's table.
 */
#include "app/community/model/ZoneReview.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& ZoneReview::keyTable() const {
    static const ModelKeyTable table("ZoneReview", KibReview::keyTable());
    return table;
}
