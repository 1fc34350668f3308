/*
 * Maps the JSON keys of one activity to its members through a static table built on first use.
 * Values go to their members by key, except activityIntegral, which passes through a converter so
 * that a number is kept as text.
 */
#include "app/people/model/WyxActivity.h"

#include "app/gateway/model/ModelKeyTable.h"
#include "platform/foundation/Json.h"

const ModelKeyTable& WyxActivity::keyTable() const {
    using T = WyxActivity;
    static const ModelKeyTable table =
        ModelKeyTable("WyxActivity")
            .key("id", &T::id_)
            .key("activityId", &T::activityId_)
            .key("activityName", &T::activityName_)
            .key("activityDescription", &T::activityDescription_)
            .key("activityIcon", &T::activityIcon_)
            .key("userId", &T::userId_)
            .key("activityScene", &T::activityScene_)
            .key("activityLceneLink", &T::activityLceneLink_)
            .convert<T>("activityIntegral",
                        [](T& activity, const nlohmann::json& v) {
                            // A number becomes a JSON string, so 5 is stored as "5"; a string,
                            // null or other value is kept unchanged. The dereference relies on
                            // Json::text giving a result for every number.
                            activity.activityIntegral_ =
                                v.is_number() ? nlohmann::json(*platform::Json::text(v)) : v;
                        })
            .key("activityOrganizersCode", &T::activityOrganizersCode_)
            .key("activityOrganizers", &T::activityOrganizers_)
            .key("dateCreated", &T::dateCreated_)
            .key("dateModified", &T::dateModified_)
            .key("userCreated", &T::userCreated_);
    return table;
}
