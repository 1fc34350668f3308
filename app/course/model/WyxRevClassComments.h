#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/course/model/WyxRevClassComment.h"
#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// One page of comments or replies, with the server's paging numbers (numbers counts from 0).
class WyxRevClassComments : public KibJsonObject {
  public:
    WyxRevClassComments() { content_.emplace(); }

  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(long long, numbers, Numbers);
    MODEL_PROPERTY(long long, size, Size);
    MODEL_PROPERTY(long long, totalElements, TotalElements);
    MODEL_PROPERTY(long long, totalPages, TotalPages);
    MODEL_PROPERTY(std::optional<WyxRevClassComment::Comments>, content, Content);
};
