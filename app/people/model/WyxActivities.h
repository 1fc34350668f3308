#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/KibPage.h"
#include "app/gateway/model/ModelProperty.h"
#include "app/people/model/WyxActivity.h"

// One page of the activities that earned the user points, in server order.
class WyxActivities : public KibJsonObject {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(std::optional<std::vector<std::shared_ptr<WyxActivity>>>, activityList,
                   ActivityList);
    MODEL_PROPERTY(std::shared_ptr<KibPage>, page, Page);
};
