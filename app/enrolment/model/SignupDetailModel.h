#pragma once

#include <optional>
#include <string>

#include "app/gateway/model/ModelProperty.h"
#include "app/gateway/model/QptBaseModel.h"

// A face-to-face class's enrolment details for the signed-in user. Every value is kept as text,
// numbers included, with the server's own spelling of the keys ("trainPepoleNumber").
class SignupDetailModel : public QptBaseModel {
  public:
    const platform::JsonPropertyList& jsonProperties() const override;

    // The reply names a class only when it carries the class's id.
    bool namesClass() const { return trainId_.has_value(); }
    // Any standing but "0" means the user has an enrolment record in the class.
    bool isEnrolled() const;
    // True while an administrator has still to approve the enrolment.
    bool awaitsApproval() const { return userChecked_ == "1"; }

    MODEL_PROPERTY(std::optional<std::string>, trainId, TrainId);
    MODEL_PROPERTY(std::optional<std::string>, trainName, TrainName);
    MODEL_PROPERTY(std::optional<std::string>, trainOrganizers, TrainOrganizers);
    MODEL_PROPERTY(std::optional<std::string>, beginDate, BeginDate);
    MODEL_PROPERTY(std::optional<std::string>, endDate, EndDate);
    MODEL_PROPERTY(std::optional<std::string>, spendTime, SpendTime);
    MODEL_PROPERTY(std::optional<std::string>, trainAddress, TrainAddress);
    MODEL_PROPERTY(std::optional<std::string>, signupEndDate, SignupEndDate);
    MODEL_PROPERTY(std::optional<std::string>, signupBegDate, SignupBegDate);
    MODEL_PROPERTY(std::optional<std::string>, trainPepoleNumber, TrainPepoleNumber);
    MODEL_PROPERTY(std::optional<std::string>, trainTotalFee, TrainTotalFee);
    MODEL_PROPERTY(std::optional<std::string>, trainMeals, TrainMeals);
    MODEL_PROPERTY(std::optional<std::string>, trainObject, TrainObject);
    MODEL_PROPERTY(std::optional<std::string>, trainPurpose, TrainPurpose);
    MODEL_PROPERTY(std::optional<std::string>, trainContent, TrainContent);
    MODEL_PROPERTY(std::optional<std::string>, trainClaim, TrainClaim);
    MODEL_PROPERTY(std::optional<std::string>, trainExplain, TrainExplain);
    MODEL_PROPERTY(std::optional<std::string>, contact, Contact);
    MODEL_PROPERTY(std::optional<std::string>, trainStatus, TrainStatus);
    MODEL_PROPERTY(std::optional<std::string>, userChecked, UserChecked);
    MODEL_PROPERTY(std::optional<std::string>, userRoleCode, UserRoleCode);
    MODEL_PROPERTY(std::optional<std::string>, trainLevel, TrainLevel);
    MODEL_PROPERTY(std::optional<std::string>, trainRespomsibleUserName, TrainRespomsibleUserName);
};
