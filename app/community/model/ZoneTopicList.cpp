/*
 * Extends the KibTopicList table so that "page" and "items" are parsed into ZonePage and ZoneTopic
 * objects, stored in the inherited members.
 */
#include "app/community/model/ZoneTopicList.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& ZoneTopicList::keyTable() const {
    static const ModelKeyTable table = ModelKeyTable("ZoneTopicList", KibTopicList::keyTable())
                                           .key<ZonePage>("page", &KibTopicList::page_)
                                           .key<ZoneTopic>("items", &KibTopicList::items_);
    return table;
}
