/*
 * Binds the homework rows and their paging record to their keys, in one table that all instances
 * share.
 */
#include "app/training/model/HomeworkList.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& HomeworkList::keyTable() const {
    static const ModelKeyTable table = ModelKeyTable("HomeworkList")
                                           .key("items", &HomeworkList::items_)
                                           .key("page", &HomeworkList::page_);
    return table;
}
