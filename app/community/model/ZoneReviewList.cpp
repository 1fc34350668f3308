/*
 * Extends the KibReviewList table with typed entries for "page" and "items", so that parsing
 * builds the community classes in the inherited members.
 */
#include "app/community/model/ZoneReviewList.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& ZoneReviewList::keyTable() const {
    static const ModelKeyTable table = ModelKeyTable("ZoneReviewList", KibReviewList::keyTable())
                                           .key<ZonePage>("page", &KibReviewList::page_)
                                           .key<ZoneReview>("items", &KibReviewList::items_);
    return table;
}
