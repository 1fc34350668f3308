#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/gateway/model/KibJsonObject.h"
#include "app/gateway/model/ModelProperty.h"

// One comment or reply of an online class's discussion. The same record is shared by the list,
// the detail page, the editors and the praise buttons, so a change made in one shows in all.
// Its dictionary is the body of a new comment: the keys trainingid, parentid, userid, tag, type
// and comment, each only when set (a top-level comment has no parentid).
class WyxRevClassComment : public KibJsonObject {
  public:
    using Comments = std::vector<std::shared_ptr<WyxRevClassComment>>;

  protected:
    const ModelKeyTable& keyTable() const override;

    MODEL_PROPERTY(nlohmann::json, id, Id);
    MODEL_PROPERTY(nlohmann::json, trainingid, Trainingid);
    MODEL_PROPERTY(nlohmann::json, parentid, Parentid);
    MODEL_PROPERTY(long long, level, Level);
    MODEL_PROPERTY(nlohmann::json, userid, Userid);
    MODEL_PROPERTY(nlohmann::json, userName, UserName);
    // The class id for a class comment, the task id for a task comment; a reply has its parent's.
    MODEL_PROPERTY(nlohmann::json, tag, Tag);
    MODEL_PROPERTY(nlohmann::json, tagName, TagName);
    // 0 a class comment, 1 a task comment or a reply; sent as a number.
    MODEL_PROPERTY(nlohmann::json, type, Type);
    MODEL_PROPERTY(nlohmann::json, comment, Comment);
    MODEL_PROPERTY(bool, isTop, IsTop);
    MODEL_PROPERTY(bool, isManagerReply, IsManagerReply);
    MODEL_PROPERTY(bool, isLoginUserPraise, IsLoginUserPraise);
    MODEL_PROPERTY(long long, praiseNum, PraiseNum);
    MODEL_PROPERTY(long long, subCommentNum, SubCommentNum);
    // Milliseconds since 1970 UTC.
    MODEL_PROPERTY(double, timeCreated, TimeCreated);
    // What the pages keep on the record: the replies unfolded, the replies loaded so far (shared,
    // not copied) and whether the signed-in user has praised it.
    MODEL_PROPERTY(bool, isUnfold, IsUnfold);
    MODEL_PROPERTY(Comments, subComments, SubComments);
    MODEL_PROPERTY(bool, isPraised, IsPraised);
};
