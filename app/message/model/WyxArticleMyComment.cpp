/*
 * Adds the four keys of a comment to those of the article record.
 */
#include "app/message/model/WyxArticleMyComment.h"

#include "app/gateway/model/KibUser.h"
#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& WyxArticleMyComment::keyTable() const {
    using T = WyxArticleMyComment;
    // The parent call must stay qualified: a plain keyTable() would be virtual and enter this
    // function again.
    static const ModelKeyTable table =
        ModelKeyTable("WyxArticleMyComment", WyxSubscription::keyTable())
            .key("creator", &T::creator_)
            .key("replyContent", &T::replyContent_)
            .key("dateCreated", &T::dateCreated_)
            .key("createdTime", &T::createdTime_);
    return table;
}
