/*
 * Ties a trainee's keys to members, with two of them also marked for sending.
 */
#include "app/enrolment/model/WyxAdminUserInfo.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& WyxAdminUserInfo::keyTable() const {
    using T = WyxAdminUserInfo;
    using F = ModelKeyTable;
    // Leaving kSent off the name and icon keeps them out of the batch element; adding it would
    // change the request.
    static const ModelKeyTable table = ModelKeyTable("WyxAdminUserInfo")
                                           .key("userId", &T::userId_, F::kSent)
                                           .key("userName", &T::userName_)
                                           .key("userIcon", &T::userIcon_)
                                           .key("signStatus", &T::signStatus_, F::kSent);
    return table;
}
