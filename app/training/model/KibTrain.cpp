/*
 * Maps a class record to its fields and archives part of it. Most values are bound directly, while
 * the two totals pass through countText to become texts. Fields marked as kept are left to the
 * base class's archiving; the totals carry no such mark and are written and read here by hand.
 */
#include "app/training/model/KibTrain.h"

#include "app/gateway/model/ModelKeyTable.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/KeyedArchive.h"

namespace {

// A count as its decimal text; a text, or anything else, as it came.
nlohmann::json countText(const nlohmann::json& value) {
    // A text or a null passes through untouched; the number 128 becomes "128".
    if (!value.is_number()) return value;
    return platform::Json::text(value).value_or("");
}

}  // namespace

bool KibTrain::isOn(const nlohmann::json& flag) {
    // A flag that can't be read as a boolean counts as off.
    return platform::Json::boolean(flag).value_or(false);
}

const ModelKeyTable& KibTrain::keyTable() const {
    using T = KibTrain;
    // Passed with a key to mark its field for the archive; keys without it, such as the role and
    // the flags, are not archived.
    const unsigned kept = ModelKeyTable::kArchived;
    static const ModelKeyTable table =
        ModelKeyTable("KibTrain")
            .key("trainId", &T::trainId_, kept)
            .key("trainNo", &T::trainNo_, kept)
            .key("trainName", &T::trainName_, kept)
            .key("trainLevel", &T::trainLevel_, kept)
            .key("levelName", &T::levelName_, kept)
            .convert<T>("userTotal",
                        [](T& t, const nlohmann::json& v) { t.userTotal_ = countText(v); })
            .convert<T>("topicTotal",
                        [](T& t, const nlohmann::json& v) { t.topicTotal_ = countText(v); })
            .millisecondsDate("startDate", &T::startDate_, kept)
            .millisecondsDate("endDate", &T::endDate_, kept)
            .key("classIcon", &T::classIcon_, kept)
            .key("isPick", &T::isPick_)
            .key("newMsg", &T::hasMsg_)
            .key("hasMsg", &T::hasMsg_)
            .key("userRoleCode", &T::userRoleCode_)
            .key("newTopCount", &T::updateTopCount_)
            .key("updateTopCount", &T::updateTopCount_)
            .key("class_checked", &T::class_checked_)
            .key("isOpenJob", &T::isOpenJob_)
            .key("isOpenCourse", &T::isOpenCourse_)
            .key("hasQuestionnare", &T::hasQuestionnare_);
    return table;
}

// The counts are kept as texts, so they are archived and read back as they stand.
void KibTrain::encodeWithCoder(platform::KeyedArchive& coder) const {
    // The base part comes first here and in initWithCoder; the names used for the totals must
    // match in both methods.
    KibJsonObject::encodeWithCoder(coder);
    coder.encodeObject(userTotal_, "userTotal");
    coder.encodeObject(topicTotal_, "topicTotal");
}

void KibTrain::initWithCoder(const platform::KeyedArchive& coder) {
    KibJsonObject::initWithCoder(coder);
    // The archived value is already a text, so it doesn't go through countText again.
    userTotal_ = coder.decodeObjectForKey("userTotal");
    topicTotal_ = coder.decodeObjectForKey("topicTotal");
}
