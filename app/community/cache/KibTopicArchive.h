#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class KibTopic;

// The topic cache's form of a list of topics: one keyed archive whose "topics" key holds each
// topic's own archive in order, so that every topic reads back as the class it was written as
// (a `ZoneTopic` stays one, with only the topic fields its archive keeps).
class KibTopicArchive {
  public:
    using Topics = std::vector<std::shared_ptr<KibTopic>>;

    static constexpr std::string_view kClassName = "KibTopicArray";

    // Absent topics are left out.
    static std::string archivedText(const Topics& topics);
    // Nothing when the bytes are no such archive; an element that is no topic archive is
    // skipped.
    static std::optional<Topics> unarchive(std::string_view bytes);
};
