/*
 * Ties "items" to the comment list and "page" to the paging record, in a table built once and
 * shared.
 */
#include "app/message/model/WyxArticleMyComments.h"

#include "app/gateway/model/KibPage.h"
#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& WyxArticleMyComments::keyTable() const {
    using T = WyxArticleMyComments;
    static const ModelKeyTable table =
        ModelKeyTable("WyxArticleMyComments").key("items", &T::items_).key("page", &T::page_);
    return table;
}
