/*
 * Binds the paging record and the classes to their keys; the constructor has already given items
 * an empty list.
 */
#include "app/training/model/KibClassList.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& KibClassList::keyTable() const {
    static const ModelKeyTable table = ModelKeyTable("KibClassList")
                                           .key("page", &KibClassList::page_)
                                           .key("items", &KibClassList::items_);
    return table;
}
