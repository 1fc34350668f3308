#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/gateway/model/ModelProperty.h"
#include "app/training/model/KibClassList.h"
#include "app/training/model/WyxRevClass.h"

// A page of online classes ("training.query"): the classes under "content" with the server's own
// paging numbers. A reply that carries "items" instead holds online classes there too.
class WyxRevClassList : public KibClassList {
  public:
    WyxRevClassList() { content_.emplace(); }

  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(long long, numbers, Numbers);
    MODEL_PROPERTY(long long, size, Size);
    MODEL_PROPERTY(long long, totalElements, TotalElements);
    MODEL_PROPERTY(long long, totalPages, TotalPages);
    MODEL_PROPERTY(std::optional<std::vector<std::shared_ptr<WyxRevClass>>>, content, Content);
};
