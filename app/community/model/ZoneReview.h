#pragma once

#include "app/community/model/KibReview.h"

// A review of a community topic; the community's review lists hold it.
class ZoneReview : public KibReview {
  protected:
    const ModelKeyTable& keyTable() const override;
};
