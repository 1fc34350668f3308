/*
 * Makes a link from a URL value through the linkWithUrl template; its table adds no keys to
 * KibHomePageLink's.
 */
#include "app/community/model/ZoneLink.h"

#include "app/gateway/model/ModelKeyTable.h"

std::shared_ptr<ZoneLink> ZoneLink::initWithLinkUrl(const nlohmann::json& value) {
    return linkWithUrl<ZoneLink>(value);
}

const ModelKeyTable& ZoneLink::keyTable() const {
    static const ModelKeyTable table("ZoneLink", KibHomePageLink::keyTable());
    return table;
}
