#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/enrolment/model/WyxStuSignUp.h"
#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/KibPage.h"
#include "app/gateway/model/ModelProperty.h"

// A page of a trainee's day records: the paging record under "page", the records under "items" in
// the server's order.
class WyxStuSignUps : public KibJsonObject {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(std::shared_ptr<KibPage>, page, Page);
    MODEL_PROPERTY(std::optional<std::vector<std::shared_ptr<WyxStuSignUp>>>, items, Items);
};
