/*
 * Ties the keys "page" and "items" to their members through one table, built once and shared by
 * all instances.
 */
#include "app/enrolment/model/WyxStuSignUps.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& WyxStuSignUps::keyTable() const {
    static const ModelKeyTable table = ModelKeyTable("WyxStuSignUps")
                                           .key("page", &WyxStuSignUps::page_)
                                           .key("items", &WyxStuSignUps::items_);
    return table;
}
