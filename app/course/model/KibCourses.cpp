/*
 * Ties the JSON keys "page" and "items" to their fields through one table, built on the first call
 * and shared by later ones.
 */
#include "app/course/model/KibCourses.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& KibCourses::keyTable() const {
    static const ModelKeyTable table = ModelKeyTable("KibCourses")
                                           .key("page", &KibCourses::page_)
                                           .key("items", &KibCourses::items_);
    return table;
}
