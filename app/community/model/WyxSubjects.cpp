/*
 * Reads one page of special subjects with the circle data that comes along, using
 * WyxCircleDetail's fillNameIfEmpty for the name.
 */
#include "app/community/model/WyxSubjects.h"

#include "app/community/model/WyxCircleDetail.h"
#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& WyxSubjects::keyTable() const {
    using T = WyxSubjects;
    // Unlike in WyxCircleDetail, "description" does not fill trainOranizers_ here; only the key of
    // that name does.
    static const ModelKeyTable table =
        ModelKeyTable("WyxSubjects")
            .key("trainingId", &T::trainingId_)
            .key("trainingName", &T::trainingName_)
            .convert<T>("title",
                        [](T& subjects, const nlohmann::json& value) {
                            // A name already stored stays: "Art" is not replaced by a title
                            // "Music".
                            fillNameIfEmpty(subjects.trainingName_, value);
                        })
            .key("iconUrl", &T::iconUrl_)
            .key("trainOranizers", &T::trainOranizers_)
            .drop("description")
            .key("parentId", &T::parentId_)
            .key("forumId", &T::forumId_)
            .key("topicTotal", &T::topicTotal_)
            .key("userTotal", &T::userTotal_)
            .key("trainLevel", &T::trainLevel_)
            .key("page", &T::page_)
            .key("specialList", &T::subjects_);
    return table;
}
