/*
 * Maps a comment record to and from its JSON keys through one table shared by the instances. The
 * keys passed with kBody make up the body of a new comment, while the others are mapped without
 * that flag.
 */
#include "app/course/model/WyxRevClassComment.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& WyxRevClassComment::keyTable() const {
    using T = WyxRevClassComment;
    // A key added to the request body needs this flag; without it the field is mapped but is not
    // marked for sending.
    constexpr unsigned kBody = ModelKeyTable::kSentIfPresent;
    // Built on the first call only. isUnfold, subComments and isPraised have no key here, because
    // the pages set them and the JSON does not carry them.
    static const ModelKeyTable table = ModelKeyTable("WyxRevClassComment")
                                           .key("id", &T::id_)
                                           .key("trainingid", &T::trainingid_, kBody)
                                           .key("parentid", &T::parentid_, kBody)
                                           .key("level", &T::level_)
                                           .key("userid", &T::userid_, kBody)
                                           .key("userName", &T::userName_)
                                           .key("tag", &T::tag_, kBody)
                                           .key("tagName", &T::tagName_)
                                           .key("type", &T::type_, kBody)
                                           .key("comment", &T::comment_, kBody)
                                           .key("isTop", &T::isTop_)
                                           .key("isManagerReply", &T::isManagerReply_)
                                           .key("isLoginUserPraise", &T::isLoginUserPraise_)
                                           .key("praiseNum", &T::praiseNum_)
                                           .key("subCommentNum", &T::subCommentNum_)
                                           .key("timeCreated", &T::timeCreated_);
    return table;
}
