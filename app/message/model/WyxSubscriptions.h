#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"
#include "app/message/model/WyxSubscription.h"

class KibPage;

// One page of articles, under "articleList" or "items", in the reply's order.
class WyxSubscriptions : public KibJsonObject {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(std::optional<std::vector<std::shared_ptr<WyxSubscription>>>, articleList,
                   ArticleList);
    MODEL_PROPERTY(std::shared_ptr<KibPage>, page, Page);
};
