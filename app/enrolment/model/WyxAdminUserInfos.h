#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/enrolment/model/WyxAdminUserInfo.h"
#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/KibPage.h"
#include "app/gateway/model/ModelProperty.h"

// A page of the trainees of a day and period: the paging record under "page", the records under
// "items" in the server's order.
class WyxAdminUserInfos : public KibJsonObject {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(std::shared_ptr<KibPage>, page, Page);
    MODEL_PROPERTY(std::optional<std::vector<std::shared_ptr<WyxAdminUserInfo>>>, items, Items);
};
