/*
 * Builds a topic in two ways: from JSON through a key table, or from a pushed message by copying
 * its text and extension fields. The table's flags also govern what is sent when posting and what
 * goes into the archive.
 */
#include "app/community/model/KibTopic.h"

#include "app/gateway/model/ModelKeyTable.h"
#include "app/message/model/KibMessageCustom.h"

std::shared_ptr<KibTopic> KibTopic::initWithMessageCustom(const KibMessageCustom& message) {
    auto topic = std::make_shared<KibTopic>();
    auto creator = std::make_shared<KibUser>();
    topic->setContent(message.content());
    topic->setTopicType("01");
    // Without an extension the topic keeps its content and type, while its id, time and the
    // creator's fields stay unset; the creator is still attached below, so it is not null.
    if (const auto& extend = message.extend()) {
        topic->setTopicId(extend->topicId());
        topic->setCreatedTime(extend->topicTime());
        creator->setUserId(extend->userId());
        creator->setName(extend->userName());
        creator->setRoleName(extend->userRoleName());
        creator->setRoleId(extend->userRoleCode());
    }
    topic->setCreator(std::move(creator));
    return topic;
}

const ModelKeyTable& KibTopic::keyTable() const {
    using T = KibTopic;
    using F = ModelKeyTable;
    // hasAttachment_ cannot use this pair: it is sent under one key and archived under another
    // spelling, so each of its two keys carries its own flag.
    constexpr auto both = F::kSent | F::kArchived;
    static const ModelKeyTable table =
        ModelKeyTable("KibTopic")
            .key("topicId", &T::topicId_, both)
            .key("topicType", &T::topicType_, both)
            .key("creator", &T::creator_, F::kSentIfPresent | F::kArchived | F::kBuiltFromNull)
            .key("hasAttachment", &T::hasAttachment_, F::kSent)
            .key("hasAttachement", &T::hasAttachment_, F::kArchived | F::kArchiveKey)
            .key("attachments", &T::attachments_, both)
            .key("createdTime", &T::createdTime_, both)
            .key("content", &T::content_, both)
            .key("voteCount", &T::voteCount_, both)
            .key("voted", &T::voted_, both)
            .key("reviewCount", &T::reviewCount_, both)
            .key("isPost", &T::isPost_, both)
            .key("isReaded", &T::isReaded_)
            .drop("delete");
    return table;
}
