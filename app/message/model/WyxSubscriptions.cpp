/*
 * Ties a page of articles to its fields; "articleList" and "items" share one target, so callers
 * read articleList whichever key the reply used.
 */
#include "app/message/model/WyxSubscriptions.h"

#include "app/gateway/model/KibPage.h"
#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& WyxSubscriptions::keyTable() const {
    using T = WyxSubscriptions;
    static const ModelKeyTable table = ModelKeyTable("WyxSubscriptions")
                                           .key("articleList", &T::articleList_)
                                           .key("items", &T::articleList_)
                                           .key("page", &T::page_);
    return table;
}
