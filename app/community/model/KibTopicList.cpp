/*
 * Reads a page of topics; its two keys carry no send or archive flag, so the table serves reading
 * only.
 */
#include "app/community/model/KibTopicList.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& KibTopicList::keyTable() const {
    static const ModelKeyTable table = ModelKeyTable("KibTopicList")
                                           .key("page", &KibTopicList::page_)
                                           .key("items", &KibTopicList::items_);
    return table;
}
