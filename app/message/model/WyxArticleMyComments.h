/*
 * Declares a reply that pairs a list of comments with its paging record.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"
#include "app/message/model/WyxArticleMyComment.h"

class KibPage;

// A page of the user's article comments.
class WyxArticleMyComments : public KibJsonObject {
  protected:
    const ModelKeyTable& keyTable() const override;

    // No value and an empty vector are different states, so test the optional before walking the
    // list.
    MODEL_PROPERTY(std::optional<std::vector<std::shared_ptr<WyxArticleMyComment>>>, items, Items);
    MODEL_PROPERTY(std::shared_ptr<KibPage>, page, Page);
};
