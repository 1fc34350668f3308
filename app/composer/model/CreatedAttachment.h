#pragma once

#include "app/composer/model/KibAttachment.h"
#include "app/gateway/model/ModelProperty.h"

// An attachment being put together in an editor, or listed in a local document list.
class CreatedAttachment : public KibAttachment {
  protected:
    const ModelKeyTable& keyTable() const override;

    // Ticked in a local document list.
    MODEL_PROPERTY(bool, selected, Selected);
    // Position in the list being edited.
    MODEL_PROPERTY(long long, index, Index);
};
