/*
 * Defines which keys fill the extension's fields and which of those fields appear in its
 * dictionary form. That dictionary travels through otherInfo into a stored row's `others`, from
 * where KibMessageCustom::initWithMessageData puts the fields back. The key table therefore
 * decides what survives storage outside the columns.
 */
#include "app/message/model/KibMessageExtend.h"

#include "app/gateway/model/ModelKeyTable.h"

nlohmann::json KibMessageExtend::dictionary() const {
    // The base class builds the dictionary, and this override trims it. Since otherInfo calls this
    // method, the trimmed form is also what gets stored.
    auto others = KibJsonObject::dictionary();
    // With an icon set but a null type, the icon's key is removed; erasing a key that is not there
    // has no effect.
    if (subscribeType_.is_null()) others.erase("subscribeIcon");
    return others;
}

const ModelKeyTable& KibMessageExtend::keyTable() const {
    using T = KibMessageExtend;
    // Marks the display fields. Keys without the mark are of two sorts: those with a column of
    // their own, such as msgType and trainId, and the second names "pureText" and
    // "topicCreateDate", whose fields are already marked under topicContent and topicTime. A new
    // display field needs the mark here and an entry in kRestoredOthers, or it will be stored but
    // not restored.
    constexpr auto other = ModelKeyTable::kSentIfPresent;
    static const ModelKeyTable table = ModelKeyTable("KibMessageExtend")
                                           .key("msgType", &T::msgType_)
                                           .key("trainId", &T::trainId_)
                                           .key("trainName", &T::trainName_, other)
                                           .key("trainingType", &T::trainingType_)
                                           .key("trainIcon", &T::trainIcon_, other)
                                           .key("isGreat", &T::isGreat_)
                                           .key("topicId", &T::topicId_)
                                           .key("topicIcon", &T::topicIcon_, other)
                                           .key("topicTitle", &T::topicTitle_, other)
                                           .key("topicContent", &T::topicContent_, other)
                                           .key("pureText", &T::topicContent_)
                                           .key("topicTime", &T::topicTime_, other)
                                           .key("topicCreateDate", &T::topicTime_)
                                           .key("userId", &T::userId_)
                                           .key("userName", &T::userName_, other)
                                           .key("userUrl", &T::userUrl_, other)
                                           .key("userRoleCode", &T::userRoleCode_, other)
                                           .key("userRoleName", &T::userRoleName_, other)
                                           .key("pickStatus", &T::pickStatus_, other)
                                           .key("pickNotice", &T::pickNotice_, other)
                                           .key("articleIcon", &T::articleIcon_, other)
                                           .key("articleId", &T::articleId_, other)
                                           .key("title", &T::title_, other)
                                           .also("title", &T::topicTitle_)
                                           .key("subscribeType", &T::subscribeType_, other)
                                           .key("subscribeIcon", &T::subscribeIcon_, other)
                                           .key("subscribeId", &T::subscribeId_, other)
                                           .key("subscribePureText", &T::subscribePureText_, other)
                                           .key("subscribeName", &T::subscribeName_, other)
                                           .key("articlePostDate", &T::articlePostDate_, other);
    return table;
}
