#pragma once

#include "app/community/model/KibReviewList.h"
#include "app/community/model/ZonePage.h"
#include "app/community/model/ZoneReview.h"

// A page of reviews of a community topic: the page is a ZonePage and every item a ZoneReview.
class ZoneReviewList : public KibReviewList {
  protected:
    const ModelKeyTable& keyTable() const override;
};
