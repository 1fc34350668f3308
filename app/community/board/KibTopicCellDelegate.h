#pragma once

#include "platform/ui/IndexPath.h"

// The class page behind a topic row. Every operation is optional: the row tells only what the
// page says it answers.
class KibTopicCellDelegate {
  public:
    enum class Operation { HeadIcon, Praise, CreateReview, Collect, ClickedAttachment };

    virtual ~KibTopicCellDelegate() = default;
    virtual bool respondsTo(Operation operation) const { return false; }

    virtual void topicCellHeadIconClickedAtIndexPath(platform::IndexPath path) {}
    virtual void topicCellPraiseTopicAtIndexPath(platform::IndexPath path) {}
    virtual void topicCellCreateReviewAtIndexPath(platform::IndexPath path) {}
    virtual void topicCellCollectTopicAtIndexPah(platform::IndexPath path) {}
    virtual void topicCellClickedAttachmentAtIndex(long long index, platform::IndexPath path) {}
};

// The class page behind a review row; every operation is optional.
class KibReviewCellDelegate {
  public:
    enum class Operation { HeadIcon, ClickedAttachment };

    virtual ~KibReviewCellDelegate() = default;
    virtual bool respondsTo(Operation operation) const { return false; }

    virtual void reviewCellHeadIconClickedAtIndexPath(platform::IndexPath path) {}
    virtual void reviewCellClickedAttachmentAtIndex(long long index, platform::IndexPath path) {}
};
