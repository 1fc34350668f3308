/*
 * Maps a review's JSON keys to its fields through one table, whose flags decide which fields go
 * out again when the review is posted.
 */
#include "app/community/model/KibReview.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& KibReview::keyTable() const {
    using T = KibReview;
    using F = ModelKeyTable;
    // Creator and attachment are objects, so they share flags that send them only when set;
    // canDelete has no flag, so it is read but not posted back.
    constexpr auto nested = F::kSentIfPresent | F::kBuiltFromNull;
    static const ModelKeyTable table = ModelKeyTable("KibReview")
                                           .key("postId", &T::postId_, F::kSent)
                                           .key("topicId", &T::topicId_, F::kSent)
                                           .key("creator", &T::creator_, nested)
                                           .key("createdTime", &T::createdTime_, F::kSent)
                                           .key("content", &T::content_, F::kSent)
                                           .key("hasAttachment", &T::hasAttachment_, F::kSent)
                                           .key("attachment", &T::attachment_, nested)
                                           .key("canDelete", &T::canDelete_);
    return table;
}
