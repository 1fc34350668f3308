#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/composer/model/KibAttachment.h"
#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/KibPage.h"
#include "app/gateway/model/ModelProperty.h"

// One page of a class album: the attachments of the class's topics under "items" (the album
// shows those of type "image"), the paging record under "page".
class KibAlbums : public KibJsonObject {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(std::optional<std::vector<std::shared_ptr<KibAttachment>>>, items, Items);
    MODEL_PROPERTY(std::shared_ptr<KibPage>, page, Page);
};
