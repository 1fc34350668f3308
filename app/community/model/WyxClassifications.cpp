/*
 * Reads the top level of a circle's forum tree from the single key "forumList".
 */
#include "app/community/model/WyxClassifications.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& WyxClassifications::keyTable() const {
    static const ModelKeyTable table =
        ModelKeyTable("WyxClassifications").key("forumList", &WyxClassifications::forumList_);
    return table;
}
