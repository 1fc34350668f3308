/*
 * Reads a pinned topic's id, texts, mark and creation time from JSON; no key carries a send or
 * archive flag, so the table serves reading only.
 */
#include "app/community/model/WyxCircleTopModel.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& WyxCircleTopModel::keyTable() const {
    using T = WyxCircleTopModel;
    static const ModelKeyTable table = ModelKeyTable("WyxCircleTopModel")
                                           .key("id", &T::topicId_)
                                           .key("topicContent", &T::topicContent_)
                                           .key("topicTitle", &T::topicTitle_)
                                           .key("isGreat", &T::isGreat_)
                                           .key("createdTime", &T::createdTime_);
    return table;
}
