/*
 * Holds one user as loosely typed fields: each property keeps the JSON value it was given, and
 * null stands for absent. The key table decides which fields are read, sent or archived, so a
 * property added here also needs an entry there before JSON can fill it.
 */
#pragma once

#include <nlohmann/json.hpp>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// A user as the server sends it. "delete" arrives as deleteInfo and is sent back as "delete"
// only when present; the profile fields are sent (null when absent) and archived.
class KibUser : public KibJsonObject {
  public:
    // True for the administrators' role ids 1, 2, 3 and 6.
    static bool isAdmin(long long roleId);

  protected:
    const ModelKeyTable& keyTable() const override;

    // No conversion takes place: a userId of 7 and one of "7" stay different JSON values, so a
    // reader must check the type.
    MODEL_PROPERTY(nlohmann::json, userId, UserId);
    MODEL_PROPERTY(nlohmann::json, name, Name);
    MODEL_PROPERTY(nlohmann::json, loginName, LoginName);
    // Sent but not archived, so a user restored from an archive has it null.
    MODEL_PROPERTY(nlohmann::json, companyName, CompanyName);
    MODEL_PROPERTY(nlohmann::json, roleId, RoleId);
    MODEL_PROPERTY(nlohmann::json, roleName, RoleName);
    MODEL_PROPERTY(nlohmann::json, idNumber, IdNumber);
    MODEL_PROPERTY(nlohmann::json, familyName, FamilyName);
    MODEL_PROPERTY(nlohmann::json, organizationName, OrganizationName);
    MODEL_PROPERTY(nlohmann::json, iconUrl, IconUrl);
    MODEL_PROPERTY(nlohmann::json, gender, Gender);
    MODEL_PROPERTY(nlohmann::json, postName, PostName);
    MODEL_PROPERTY(nlohmann::json, phone, Phone);
    MODEL_PROPERTY(nlohmann::json, mobile, Mobile);
    MODEL_PROPERTY(nlohmann::json, email, Email);
    MODEL_PROPERTY(nlohmann::json, intro, Intro);
    // Named apart from its JSON key "delete", which is a C++ keyword and could not name the
    // getter.
    MODEL_PROPERTY(nlohmann::json, deleteInfo, DeleteInfo);
    MODEL_PROPERTY(nlohmann::json, idType, IdType);
    MODEL_PROPERTY(nlohmann::json, isOutter, IsOutter);
    MODEL_PROPERTY(nlohmann::json, status, Status);
    MODEL_PROPERTY(nlohmann::json, accountType, AccountType);
    MODEL_PROPERTY(nlohmann::json, checkStatus, CheckStatus);
    MODEL_PROPERTY(nlohmann::json, trainUserId, TrainUserId);
    MODEL_PROPERTY(nlohmann::json, province, Province);
    MODEL_PROPERTY(nlohmann::json, city, City);
    MODEL_PROPERTY(nlohmann::json, area, Area);
    MODEL_PROPERTY(nlohmann::json, sortFirstLetter, SortFirstLetter);
    MODEL_PROPERTY(nlohmann::json, sortSecondLetter, SortSecondLetter);
    // Kept as whatever JSON came; the table does not check that it is an array.
    MODEL_PROPERTY(nlohmann::json, user_group_ids, User_group_ids);
    MODEL_PROPERTY(nlohmann::json, whiteGroup, WhiteGroup);
};
