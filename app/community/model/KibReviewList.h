#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/community/model/KibReview.h"
#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/KibPage.h"
#include "app/gateway/model/ModelProperty.h"

class ZoneReviewList;

// A page of reviews of a class-board topic: "page" and "items", each absent when the reply lacks
// it.
class KibReviewList : public KibJsonObject {
    friend class ZoneReviewList;

  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(std::shared_ptr<KibPage>, page, Page);
    MODEL_PROPERTY(std::optional<std::vector<std::shared_ptr<KibReview>>>, items, Items);
};
