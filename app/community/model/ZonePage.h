#pragma once

#include "app/gateway/model/KibPage.h"

// The paging record of the community's lists; a KibPage under its own class name.
class ZonePage : public KibPage {
  protected:
    const ModelKeyTable& keyTable() const override;
};
