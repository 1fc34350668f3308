#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// One item of a subscription's menu bar. A tap of contentType 1 opens articleId, of 2 the
// address url; an absent or empty subMenu means no sub-items.
class WyxSubscriptionMenu : public KibJsonObject {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, menuName, MenuName);
    MODEL_PROPERTY(nlohmann::json, menuId, MenuId);
    MODEL_PROPERTY(long long, order, Order);
    MODEL_PROPERTY(long long, contentType, ContentType);
    MODEL_PROPERTY(nlohmann::json, articleId, ArticleId);
    MODEL_PROPERTY(nlohmann::json, url, Url);
    MODEL_PROPERTY(std::optional<std::vector<std::shared_ptr<WyxSubscriptionMenu>>>, subMenu,
                   SubMenu);
};
