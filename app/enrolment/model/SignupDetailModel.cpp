/*
 * Ties the keys of a class's enrolment reply to text members and reads from one of them whether
 * the user is enrolled. The list pairs each key with a pointer to a member, so it describes the
 * class and holds no object's values. isEnrolled works on the text that the "trainStatus" entry
 * fills.
 */
#include "app/enrolment/model/SignupDetailModel.h"

#include <cstdlib>

#include "platform/foundation/JsonPropertyList.h"

const platform::JsonPropertyList& SignupDetailModel::jsonProperties() const {
    // Built on the first call and then shared by all instances, which is why a reference to it can
    // be returned. The key strings have to keep their spelling, "trainRespomsibleUserName"
    // included, or the member they name stays empty.
    static const platform::JsonPropertyList list =
        platform::JsonPropertyList()
            .text("trainId", &SignupDetailModel::trainId_)
            .text("trainName", &SignupDetailModel::trainName_)
            .text("trainOrganizers", &SignupDetailModel::trainOrganizers_)
            .text("beginDate", &SignupDetailModel::beginDate_)
            .text("endDate", &SignupDetailModel::endDate_)
            .text("spendTime", &SignupDetailModel::spendTime_)
            .text("trainAddress", &SignupDetailModel::trainAddress_)
            .text("signupEndDate", &SignupDetailModel::signupEndDate_)
            .text("signupBegDate", &SignupDetailModel::signupBegDate_)
            .text("trainPepoleNumber", &SignupDetailModel::trainPepoleNumber_)
            .text("trainTotalFee", &SignupDetailModel::trainTotalFee_)
            .text("trainMeals", &SignupDetailModel::trainMeals_)
            .text("trainObject", &SignupDetailModel::trainObject_)
            .text("trainPurpose", &SignupDetailModel::trainPurpose_)
            .text("trainContent", &SignupDetailModel::trainContent_)
            .text("trainClaim", &SignupDetailModel::trainClaim_)
            .text("trainExplain", &SignupDetailModel::trainExplain_)
            .text("contact", &SignupDetailModel::contact_)
            .text("trainStatus", &SignupDetailModel::trainStatus_)
            .text("userChecked", &SignupDetailModel::userChecked_)
            .text("userRoleCode", &SignupDetailModel::userRoleCode_)
            .text("trainLevel", &SignupDetailModel::trainLevel_)
            .text("trainRespomsibleUserName", &SignupDetailModel::trainRespomsibleUserName_);
    return list;
}

// An absent standing means not enrolled, and testing it first keeps c_str() from being reached on
// an empty optional. "2" gives true; "0" and "" give false.
bool SignupDetailModel::isEnrolled() const {
    // A standing that begins with no number reads as 0, as the page's integer reading does.
    return trainStatus_ && std::strtoll(trainStatus_->c_str(), nullptr, 10) != 0;
}
