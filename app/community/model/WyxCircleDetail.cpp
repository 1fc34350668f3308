/*
 * Fills a circle's home from JSON through one key table, with converters where two keys affect one
 * field. A title can stand in for a missing name, and the pinned list outranks the separate pinned
 * flag. The pinned converters look at what is already stored, so the list wins whichever of the
 * two keys is applied first.
 */
#include "app/community/model/WyxCircleDetail.h"

#include "app/gateway/model/ModelKeyTable.h"
#include "platform/foundation/Json.h"

namespace {

// The result is engaged in every case: a value that is not an array gives an empty list, which
// still counts as a list that came.
WyxCircleDetail::TopModels pinnedTopics(const nlohmann::json& value) {
    std::vector<std::shared_ptr<WyxCircleTopModel>> list;
    if (value.is_array()) {
        for (const auto& element : value) list.push_back(makeModel<WyxCircleTopModel>(element));
    }
    return list;
}

}  // namespace

void fillNameIfEmpty(nlohmann::json& name, const nlohmann::json& title) {
    // The is_string() test must come first, since get_ref throws on another type; a number
    // therefore counts as a filled name. With name "" and title "Art" the name becomes "Art", and
    // a later title "Music" leaves it.
    const bool empty =
        name.is_null() || (name.is_string() && name.get_ref<const std::string&>().empty());
    if (empty && !title.is_null()) name = title;
}

const ModelKeyTable& WyxCircleDetail::keyTable() const {
    using T = WyxCircleDetail;
    static const ModelKeyTable table =
        ModelKeyTable("WyxCircleDetail")
            .key("trainingId", &T::trainingId_)
            .key("trainingName", &T::trainingName_)
            .convert<T>("title",
                        [](T& detail, const nlohmann::json& value) {
                            fillNameIfEmpty(detail.trainingName_, value);
                        })
            .key("iconUrl", &T::iconUrl_)
            .key("topicTotal", &T::topicTotal_)
            .key("userTotal", &T::userTotal_)
            .key("description", &T::trainOranizers_)
            .key("trainOranizers", &T::trainOranizers_)
            .key("trainingPopularize", &T::trainingPopularize_)
            .key("trainingAd", &T::trainingAd_)
            .key("trainingSpecial", &T::trainingSpecial_)
            .convert<T>("trainingTop",
                        [](T& detail, const nlohmann::json& value) {
                            // The pinned list, when it came, decides the flag.
                            if (!detail.topTopicList_) {
                                detail.trainingTop_ =
                                    platform::Json::boolean(value).value_or(false);
                            }
                        })
            .key("popularizeList", &T::popularizeList_)
            .convert<T>("topTopicList",
                        [](T& detail, const nlohmann::json& value) {
                            detail.topTopicList_ = pinnedTopics(value);
                            // Overrides a flag read earlier: trainingTop true followed by an empty
                            // list ends false. In the other order the stored list makes the flag's
                            // converter skip its value, so the result is again false.
                            detail.trainingTop_ = !detail.topTopicList_->empty();
                        })
            .key("specialList", &T::specialList_)
            .key("adList", &T::adList_)
            .key("trainLevel", &T::trainLevel_)
            .key("parentId", &T::parentId_)
            .key("forumId", &T::forumId_)
            .key("subscribeId", &T::subscribeId_)
            .key("subscribeName", &T::subscribeName_);
    return table;
}
