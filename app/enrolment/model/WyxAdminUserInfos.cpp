/*
 * Ties the keys "page" and "items" to their members through one table that is built once and
 * shared by all instances.
 */
#include "app/enrolment/model/WyxAdminUserInfos.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& WyxAdminUserInfos::keyTable() const {
    static const ModelKeyTable table = ModelKeyTable("WyxAdminUserInfos")
                                           .key("page", &WyxAdminUserInfos::page_)
                                           .key("items", &WyxAdminUserInfos::items_);
    return table;
}
