/*
 * Ties the JSON keys of a banner to its fields, through the keyTable override.
 */
#include "app/framework/model/WyxRevHomeBannerMode.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& WyxRevHomeBannerMode::keyTable() const {
    using T = WyxRevHomeBannerMode;
    // Built on the first call and shared by every banner after that. It holds pointers to members,
    // not values, so one table serves all objects.
    static const ModelKeyTable table = ModelKeyTable("WyxRevHomeBannerMode")
                                           .key("resourceId", &T::resourceId_)
                                           .key("imgUrl", &T::imgUrl_)
                                           .key("linkUrl", &T::linkUrl_)
                                           .key("adType", &T::adType_)
                                           .key("useMethod", &T::useMethod_)
                                           .key("orderIndex", &T::orderIndex_)
                                           .key("id", &T::id_);
    return table;
}
