/*
 * Reads one page of pinned topics together with data on the circle itself: its title, icon, totals
 * and level sit beside the page object and the list.
 */
#include "app/community/model/WyxCircleTopList.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& WyxCircleTopList::keyTable() const {
    using T = WyxCircleTopList;
    // Built on the first call and shared by all later ones, so it must hold nothing that belongs
    // to a single object.
    static const ModelKeyTable table = ModelKeyTable("WyxCircleTopList")
                                           .key("trainingId", &T::trainingId_)
                                           .key("forumId", &T::forumId_)
                                           .key("title", &T::title_)
                                           .key("iconUrl", &T::iconUrl_)
                                           .key("userTotal", &T::userTotal_)
                                           .key("topicTotal", &T::topicTotal_)
                                           .key("trainLevel", &T::trainLevel_)
                                           .key("page", &T::page_)
                                           .key("topTopicList", &T::topTopicList_);
    return table;
}
