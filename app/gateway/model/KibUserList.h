#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/KibPage.h"
#include "app/gateway/model/KibUser.h"
#include "app/gateway/model/ModelProperty.h"

// A page of users: the paging record under "page" and the users under "items".
class KibUserList : public KibJsonObject {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(std::shared_ptr<KibPage>, page, Page);
    MODEL_PROPERTY(std::optional<std::vector<std::shared_ptr<KibUser>>>, users, Users);
};
