/*
 * Holds the top-level forums only; deeper levels hang from each node's own childForum.
 */
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/community/model/WyxClassification.h"
#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// A circle's forum classification tree.
class WyxClassifications : public KibJsonObject {
  public:
    using Forums = std::optional<std::vector<std::shared_ptr<WyxClassification>>>;

  protected:
    const ModelKeyTable& keyTable() const override;

    // Stays disengaged until a list is set, which differs from an empty list.
    MODEL_PROPERTY(Forums, forumList, ForumList);
};
