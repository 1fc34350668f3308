#pragma once

#include <nlohmann/json.hpp>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// The training detail of a face-to-face class: what the class detail page and the current-class
// card show, and what the enrolment pages read. The server spells two keys in two ways
// ("trainPepoleNumber", "trainMeals"); both forms fill the same field. An absent or null number
// reads as 0.
class KibTrainDetail : public KibJsonObject {
  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, trainingName, TrainingName);
    MODEL_PROPERTY(nlohmann::json, trainOrganizers, TrainOrganizers);
    MODEL_PROPERTY(nlohmann::json, signupBeginDate, SignupBeginDate);
    // The date the current-class card shows as the class's start.
    MODEL_PROPERTY(nlohmann::json, signupBegDate, SignupBegDate);
    MODEL_PROPERTY(nlohmann::json, signupEndDate, SignupEndDate);
    MODEL_PROPERTY(long long, trainPeopleNumber, TrainPeopleNumber);
    MODEL_PROPERTY(double, trainTotalFee, TrainTotalFee);
    MODEL_PROPERTY(double, trainFee, TrainFee);
    MODEL_PROPERTY(double, trainMealsFee, TrainMealsFee);
    MODEL_PROPERTY(nlohmann::json, trainObject, TrainObject);
    MODEL_PROPERTY(nlohmann::json, trainPurpose, TrainPurpose);
    MODEL_PROPERTY(nlohmann::json, trainContent, TrainContent);
    MODEL_PROPERTY(nlohmann::json, trainClaim, TrainClaim);
    MODEL_PROPERTY(nlohmann::json, trainExplain, TrainExplain);
    // The contact's telephone.
    MODEL_PROPERTY(nlohmann::json, contact, Contact);
    MODEL_PROPERTY(nlohmann::json, trainRespomsibleUserName, TrainRespomsibleUserName);
    MODEL_PROPERTY(nlohmann::json, contactName, ContactName);
};
