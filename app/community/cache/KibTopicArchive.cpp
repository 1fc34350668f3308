/*
 * Turns a list of topics into one archive text and back, giving each topic its own nested archive.
 */
#include "app/community/cache/KibTopicArchive.h"

#include "app/community/model/KibTopic.h"
#include "app/community/model/ZoneTopic.h"
#include "app/gateway/model/ModelArchive.h"
#include "platform/foundation/KeyedArchive.h"

using platform::KeyedArchive;

namespace {

const std::string kTopicsKey = "topics";

std::shared_ptr<KibTopic> topicOf(const nlohmann::json& value) {
    // The more special class is tried first, so that a ZoneTopic is not read back as a plain
    // KibTopic.
    if (auto zone = ModelArchive::unarchiveValue<ZoneTopic>(value)) return zone;
    return ModelArchive::unarchiveValue<KibTopic>(value);
}

}  // namespace

std::string KibTopicArchive::archivedText(const Topics& topics) {
    auto list = nlohmann::json::array();
    for (const auto& topic : topics) {
        if (topic) list.push_back(ModelArchive::archivedValue(*topic));
    }
    KeyedArchive archive{std::string(kClassName)};
    archive.encodeObject(list, kTopicsKey);
    return archive.text();
}

std::optional<KibTopicArchive::Topics> KibTopicArchive::unarchive(std::string_view bytes) {
    auto archive = KeyedArchive::fromText(bytes);
    // The class name is checked before the content, so another kind of archive is turned away even
    // if it has a "topics" key.
    if (!archive || archive->className() != kClassName) return std::nullopt;
    const auto list = archive->decodeObjectForKey(kTopicsKey);
    if (!list.is_array()) return std::nullopt;
    Topics topics;
    for (const auto& value : list) {
        if (auto topic = topicOf(value)) topics.push_back(std::move(topic));
    }
    // An empty array gives an empty list, which is different from the nothing returned for
    // unreadable bytes.
    return topics;
}
