/*
 * Maps the "activityList" and "page" keys to their members through one static table, built on
 * first use and shared by all instances.
 */
#include "app/people/model/WyxActivities.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& WyxActivities::keyTable() const {
    static const ModelKeyTable table = ModelKeyTable("WyxActivities")
                                           .key("activityList", &WyxActivities::activityList_)
                                           .key("page", &WyxActivities::page_);
    return table;
}
