/*
 * Builds a KibPage from "page" and one KibUser per "items" element; a null "page" leaves page_ a
 * null pointer.
 */
#include "app/gateway/model/KibUserList.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& KibUserList::keyTable() const {
    static const ModelKeyTable table = ModelKeyTable("KibUserList")
                                           .key("page", &KibUserList::page_)
                                           .key("items", &KibUserList::users_);
    return table;
}
