/*
 * Reads a page of reviews by tying the keys "page" and "items" to their fields in a table built
 * once.
 */
#include "app/community/model/KibReviewList.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& KibReviewList::keyTable() const {
    static const ModelKeyTable table = ModelKeyTable("KibReviewList")
                                           .key("page", &KibReviewList::page_)
                                           .key("items", &KibReviewList::items_);
    return table;
}
