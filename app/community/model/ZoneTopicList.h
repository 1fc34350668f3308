#pragma once

#include "app/community/model/KibTopicList.h"
#include "app/community/model/ZonePage.h"
#include "app/community/model/ZoneTopic.h"

// A page of community topics: the page is a ZonePage and every item a ZoneTopic.
class ZoneTopicList : public KibTopicList {
  protected:
    const ModelKeyTable& keyTable() const override;
};
