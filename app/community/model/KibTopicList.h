#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/community/model/KibTopic.h"
#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/KibPage.h"
#include "app/gateway/model/ModelProperty.h"

class ZoneTopicList;

// A page of topics of a class board: "page" and "items", each absent when the reply lacks it.
class KibTopicList : public KibJsonObject {
    friend class ZoneTopicList;

  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(std::shared_ptr<KibPage>, page, Page);
    MODEL_PROPERTY(std::optional<std::vector<std::shared_ptr<KibTopic>>>, items, Items);
};
