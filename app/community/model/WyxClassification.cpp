/*
 * Builds the forum tree from JSON and copies its nodes. Each element of "childForum" becomes a
 * WyxClassification of its own, so nested lists go through the same code, while a copy shares its
 * children instead of duplicating the subtree.
 */
#include "app/community/model/WyxClassification.h"

#include "app/gateway/model/ModelKeyTable.h"

namespace {

// A value that is not an array yields an empty list, not an absent one.
WyxClassification::Children childrenOf(const nlohmann::json& value) {
    std::vector<std::shared_ptr<WyxClassification>> list;
    if (value.is_array()) {
        for (const auto& element : value) list.push_back(makeModel<WyxClassification>(element));
    }
    return list;
}

}  // namespace

const ModelKeyTable& WyxClassification::keyTable() const {
    using T = WyxClassification;
    static const ModelKeyTable table =
        ModelKeyTable("WyxClassification")
            .key("trainId", &T::trainId_)
            .key("forumId", &T::forumId_)
            .key("title", &T::title_)
            .key("trainLevel", &T::trainLevel_)
            .key("parentId", &T::parentId_)
            .key("resourceId", &T::resourceId_)
            .key("iconUrl", &T::iconUrl_)
            .convert<T>("childForum", [](T& node, const nlohmann::json& value) {
                // The list is const because copies share it; the nodes it points to can still be
                // changed, and every holder sees that.
                node.childForum_ = std::make_shared<const Children>(childrenOf(value));
            });
    return table;
}

std::shared_ptr<KibJsonObject> WyxClassification::copyWithZone() const {
    // Fields are copied one by one, so a field added to the class is missing from copies until it
    // gets a line here.
    auto copy = std::make_shared<WyxClassification>();
    copy->trainId_ = trainId_;
    copy->forumId_ = forumId_;
    copy->title_ = title_;
    copy->trainLevel_ = trainLevel_;
    copy->parentId_ = parentId_;
    copy->resourceId_ = resourceId_;
    copy->iconUrl_ = iconUrl_;
    copy->isSpread_ = isSpread_;
    copy->childForum_ = childForum_;
    return copy;
}
