/*
 * Holds homework rows beside their paging record. The row list is optional and starts without a
 * value, so test it before use; page likewise starts null.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/KibPage.h"
#include "app/gateway/model/ModelProperty.h"
#include "app/training/model/Homework.h"

// One page of a class's homework, in server order.
class HomeworkList : public KibJsonObject {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(std::optional<std::vector<std::shared_ptr<Homework>>>, items, Items);
    MODEL_PROPERTY(std::shared_ptr<KibPage>, page, Page);
};
