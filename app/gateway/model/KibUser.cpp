/*
 * Decides which role ids count as administrators and declares how each user key is read, sent and
 * archived. The table is shared by all users, so it holds member pointers and flags, not values.
 */
#include "app/gateway/model/KibUser.h"

#include "app/gateway/model/ModelKeyTable.h"

bool KibUser::isAdmin(long long roleId) {
    // The ids are not a range: 3 gives true, 4 and 5 give false, 6 gives true. The argument is an
    // integer while roleId_ holds raw JSON, so a caller has to convert first.
    return roleId == 1 || roleId == 2 || roleId == 3 || roleId == 6;
}

const ModelKeyTable& KibUser::keyTable() const {
    using T = KibUser;
    constexpr auto both = ModelKeyTable::kSent | ModelKeyTable::kArchived;
    constexpr auto sent = ModelKeyTable::kSent;
    // deleteInfo_ has two entries because the request and the archive name it differently:
    // {"delete": 1} is stored, sent back under "delete" and archived under "deleteInfo". The
    // second entry lacks kArchiveKey, so a dictionary can fill the member through "deleteInfo"
    // too.
    static const ModelKeyTable table =
        ModelKeyTable("KibUser")
            .key("userId", &T::userId_, both)
            .key("name", &T::name_, both)
            .key("loginName", &T::loginName_)
            .key("companyName", &T::companyName_, sent)
            .key("roleId", &T::roleId_, both)
            .key("roleName", &T::roleName_, both)
            .key("idNumber", &T::idNumber_, both)
            .key("familyName", &T::familyName_, both)
            .key("organizationName", &T::organizationName_, both)
            .key("iconUrl", &T::iconUrl_, both)
            .key("gender", &T::gender_, both)
            .key("postName", &T::postName_, both)
            .key("phone", &T::phone_, both)
            .key("mobile", &T::mobile_, both)
            .key("email", &T::email_, both)
            .key("intro", &T::intro_, both)
            .key("delete", &T::deleteInfo_, ModelKeyTable::kSentIfPresent)
            .key("deleteInfo", &T::deleteInfo_, ModelKeyTable::kArchived)
            .key("idType", &T::idType_)
            .key("isOutter", &T::isOutter_)
            .key("status", &T::status_)
            .key("accountType", &T::accountType_)
            .key("checkStatus", &T::checkStatus_)
            .key("trainUserId", &T::trainUserId_)
            .key("province", &T::province_)
            .key("city", &T::city_)
            .key("area", &T::area_)
            .key("sortFirstLetter", &T::sortFirstLetter_)
            .key("sortSecondLetter", &T::sortSecondLetter_)
            .key("user_group_ids", &T::user_group_ids_)
            .key("whiteGroup", &T::whiteGroup_);
    return table;
}
