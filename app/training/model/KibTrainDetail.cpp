/*
 * Maps the training detail's keys to its fields through one shared table. Two fields, the number
 * of people and the meals fee, can each be filled from either of two keys. The signup keys
 * "signupBeginDate" and "signupBegDate" look like another such pair but fill separate fields.
 */
#include "app/training/model/KibTrainDetail.h"

#include "app/gateway/model/ModelKeyTable.h"
#include "platform/foundation/Json.h"

const ModelKeyTable& KibTrainDetail::keyTable() const {
    using T = KibTrainDetail;
    static const ModelKeyTable table =
        ModelKeyTable("KibTrainDetail")
            .key("trainingName", &T::trainingName_)
            .key("trainOrganizers", &T::trainOrganizers_)
            .key("signupBeginDate", &T::signupBeginDate_)
            .key("signupBegDate", &T::signupBegDate_)
            .key("signupEndDate", &T::signupEndDate_)
            .key("trainPepoleNumber", &T::trainPeopleNumber_)
            .key("trainPeopleNumber", &T::trainPeopleNumber_)
            .key("trainTotalFee", &T::trainTotalFee_)
            .key("trainFee", &T::trainFee_)
            // The short spelling carries whole yuan: a fraction is dropped.
            .convert<T>("trainMeals",
                        [](T& t, const nlohmann::json& v) {
                            // A value of 35.8 is stored as 35.0, and one that can't be read as an
                            // integer as 0. The full key below is bound directly, without this
                            // step.
                            t.trainMealsFee_ =
                                static_cast<double>(platform::Json::integer(v).value_or(0));
                        })
            .key("trainMealsFee", &T::trainMealsFee_)
            .key("trainObject", &T::trainObject_)
            .key("trainPurpose", &T::trainPurpose_)
            .key("trainContent", &T::trainContent_)
            .key("trainClaim", &T::trainClaim_)
            .key("trainExplain", &T::trainExplain_)
            .key("contact", &T::contact_)
            .key("trainRespomsibleUserName", &T::trainRespomsibleUserName_)
            .key("contactName", &T::contactName_);
    return table;
}
