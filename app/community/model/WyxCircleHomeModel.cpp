/*
 * Extends ZoneOperation's key table with the keys of a home block entry, so one object is read
 * with both sets.
 */
#include "app/community/model/WyxCircleHomeModel.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& WyxCircleHomeModel::keyTable() const {
    using T = WyxCircleHomeModel;
    // The qualified call is not virtual; a plain keyTable() would re-enter this function while the
    // static is being built.
    static const ModelKeyTable table =
        ModelKeyTable("WyxCircleHomeModel", ZoneOperation::keyTable())
            .key("trainId", &T::trainId_)
            .key("forumId", &T::forumId_)
            .key("title", &T::title_)
            .key("description", &T::des_)
            .key("adType", &T::adType_)
            .key("type", &T::type_)
            .key("iconUrl", &T::iconUrl_)
            .key("parentId", &T::parentId_)
            .key("orderIndex", &T::orderIndex_);
    return table;
}
