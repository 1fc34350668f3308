/*
 * Maps an entry's JSON keys onto members: three are stored as raw JSON, and the link passes
 * through a converter because its member is a ZoneLink pointer.
 */
#include "app/community/model/ZoneOperation.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& ZoneOperation::keyTable() const {
    using T = ZoneOperation;
    static const ModelKeyTable table =
        ModelKeyTable("ZoneOperation")
            .key("resourceId", &T::resourceId_)
            .key("imgUrl", &T::imgUrl_)
            .convert<T>("linkUrl",
                        [](T& operation, const nlohmann::json& value) {
                            operation.link_ = ZoneLink::initWithLinkUrl(value);
                        })
            .key("useMethod", &T::useMethod_);
    return table;
}
