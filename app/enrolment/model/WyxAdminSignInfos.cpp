/*
 * Ties the keys "page" and "items" to their members in one table, built on first use and shared by
 * all instances.
 */
#include "app/enrolment/model/WyxAdminSignInfos.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& WyxAdminSignInfos::keyTable() const {
    static const ModelKeyTable table = ModelKeyTable("WyxAdminSignInfos")
                                           .key("page", &WyxAdminSignInfos::page_)
                                           .key("items", &WyxAdminSignInfos::items_);
    return table;
}
