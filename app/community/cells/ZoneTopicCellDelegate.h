#pragma once

#include "platform/ui/IndexPath.h"

// The list behind a topic row. Every operation is optional: the row tells only what the list
// says it answers.
class ZoneTopicCellDelegate {
  public:
    enum class Operation { Praise, CreateReview, Collect, ClickedAttachment, HeadIcon, Delete };

    virtual ~ZoneTopicCellDelegate() = default;
    virtual bool respondsTo(Operation operation) const { return false; }

    virtual void topicCellPraiseTopicAtIndexPath(platform::IndexPath path) {}
    virtual void topicCellCreateReviewAtIndexPath(platform::IndexPath path) {}
    virtual void topicCellCollectTopicAtIndexPah(platform::IndexPath path) {}
    virtual void topicCellClickedAttachmentAtIndex(long long index, platform::IndexPath path) {}
    virtual void topicCellHeadIconClickedAtIndexPath(platform::IndexPath path) {}
    virtual void topicCellDeleteButtonClickedAtIndexPath(platform::IndexPath path) {}
};
