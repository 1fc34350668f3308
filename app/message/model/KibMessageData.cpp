/*
 * Flattens a message and its extension into one storable row. Message fields and extension columns
 * are copied by key, the remaining display fields go together into `others`, and the group is
 * computed from the kind. KibMessageCustom::initWithMessageData does the reverse.
 */
#include "app/message/model/KibMessageData.h"

#include "app/gateway/model/ModelKeyTable.h"
#include "app/message/model/KibMessageCustom.h"

namespace {

// groupId is left out on purpose of the copying: the row's group comes from groupOf, and the
// message's own group is not consulted.
const char* const kMessageDataMessageFields[] = {"messageId", "content", "time", "title",
                                                 "isReaded"};
const char* const kMessageDataExtendColumns[] = {"msgType", "trainId", "trainingType",
                                                 "isGreat", "topicId", "userId"};

// The group of a message by its kind; null for a kind without one.
nlohmann::json groupOf(const KibMessageExtend& extend) {
    // Kinds are compared as JSON strings, so a null kind or a number such as 1 matches nothing and
    // gives a null group.
    const auto& kind = extend.msgType();
    if (kind == "1" || kind == "4" || kind == "5" || kind == "7") return extend.trainId();
    if (kind == "2" || kind == "6") return extend.topicId();
    if (kind == "3") return extend.userId();
    if (kind == "8") return extend.subscribeId();
    return nullptr;
}

}  // namespace

std::shared_ptr<KibMessageData> KibMessageData::initWithMessageCustom(
    const KibMessageCustom& message) {
    auto row = std::make_shared<KibMessageData>();
    for (const char* key : kMessageDataMessageFields) row->setValue(message.valueForKey(key), key);
    const auto& extend = message.extend();
    // Without an extension there is no kind, so the row keeps just the message fields and its
    // group stays unset.
    if (!extend) return row;
    for (const char* key : kMessageDataExtendColumns) row->setValue(extend->valueForKey(key), key);
    row->others_ = extend->otherInfo();
    row->groupId_ = groupOf(*extend);
    if (extend->msgType() == "7") {
        // Must follow the assignment of others_, which would otherwise overwrite it. With the text
        // "Hall 2", trainName becomes "Hall 2" while the content column keeps it too; a null text
        // is stored as an empty string.
        row->others_["trainName"] = message.content().is_null() ? "" : message.content();
    }
    return row;
}

const ModelKeyTable& KibMessageData::keyTable() const {
    using T = KibMessageData;
    // Each column has a single key equal to its name, with no short wire keys, so the key lists
    // above can address both the row and its source.
    static const ModelKeyTable table = ModelKeyTable("KibMessageData")
                                           .key("messageId", &T::messageId_)
                                           .key("time", &T::time_)
                                           .key("groupId", &T::groupId_)
                                           .key("title", &T::title_)
                                           .key("content", &T::content_)
                                           .key("isReaded", &T::isReaded_)
                                           .key("msgType", &T::msgType_)
                                           .key("trainId", &T::trainId_)
                                           .key("trainingType", &T::trainingType_)
                                           .key("isGreat", &T::isGreat_)
                                           .key("topicId", &T::topicId_)
                                           .key("userId", &T::userId_)
                                           .key("others", &T::others_);
    return table;
}
