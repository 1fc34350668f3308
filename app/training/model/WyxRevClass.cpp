/*
 * Extends the class record's key table with the keys of an online class.
 */
#include "app/training/model/WyxRevClass.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& WyxRevClass::keyTable() const {
    using T = WyxRevClass;
    // The base call must stay qualified: a plain keyTable() would dispatch back to this override
    // and re-enter it while the static table is still being built.
    static const ModelKeyTable table = ModelKeyTable("WyxRevClass", KibClass::keyTable())
                                           .key("isOnline", &T::isOnline_)
                                           .key("isGoing", &T::isGoing_)
                                           .key("isPeriod", &T::isPeriod_)
                                           .key("period_id", &T::period_id_)
                                           .key("progress", &T::progress_)
                                           .key("coverImg", &T::coverImg_);
    return table;
}
