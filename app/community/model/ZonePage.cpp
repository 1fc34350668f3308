/*
 * Adds no keys; the paging keys all come from KibPage's table.
 */
#include "app/community/model/ZonePage.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& ZonePage::keyTable() const {
    static const ModelKeyTable table("ZonePage", KibPage::keyTable());
    return table;
}
