/*
 * Ties the JSON keys of the help button to its fields, through the keyTable override.
 */
#include "app/framework/model/WyxRevHomeNavBtnModel.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& WyxRevHomeNavBtnModel::keyTable() const {
    using T = WyxRevHomeNavBtnModel;
    // One table for all buttons, made on the first call. A new field needs its own key here as
    // well as its property in the header.
    static const ModelKeyTable table = ModelKeyTable("WyxRevHomeNavBtnModel")
                                           .key("id", &T::id_)
                                           .key("imgUrl", &T::imgUrl_)
                                           .key("resourceId", &T::resourceId_)
                                           .key("isOpen", &T::isOpen_)
                                           .key("adType", &T::adType_)
                                           .key("linkUrl", &T::linkUrl_)
                                           .key("useMethod", &T::useMethod_);
    return table;
}
