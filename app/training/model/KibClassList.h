#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/KibPage.h"
#include "app/gateway/model/ModelProperty.h"
#include "app/training/model/KibClass.h"

class WyxRevClassList;

// A page of face-to-face classes: the paging record under "page", the classes under "items". A
// reply without "items" gives an empty list, as the class pages expect.
class KibClassList : public KibJsonObject {
    friend class WyxRevClassList;

  public:
    KibClassList() { items_.emplace(); }

  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(std::shared_ptr<KibPage>, page, Page);
    MODEL_PROPERTY(std::optional<std::vector<std::shared_ptr<KibClass>>>, items, Items);
};
