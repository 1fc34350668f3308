/*
 * Turns the text of a link into fields. parseLinkUrl keeps a whole address in linkUrl_ or spreads
 * six comma-separated parts over the other fields, and keyTable ties all of them to their JSON
 * keys.
 */
#include "app/framework/model/KibHomePageLink.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/gateway/model/ModelKeyTable.h"

namespace {

std::vector<std::string> splitAtCommas(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        auto comma = text.find(',', start);
        // On the last part comma is npos, and substr clips the oversized count to the rest of the
        // text. Empty parts are kept: "a,,b" gives "a", "" and "b".
        parts.emplace_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) return parts;
        start = comma + 1;
    }
}

}  // namespace

std::shared_ptr<KibHomePageLink> KibHomePageLink::initWithLinkUrl(const nlohmann::json& value) {
    return linkWithUrl<KibHomePageLink>(value);
}

void KibHomePageLink::parseLinkUrl(const nlohmann::json& value) {
    if (!value.is_string()) return;
    const auto& text = value.get_ref<const std::string&>();
    // Tested before the split, so an address with commas in it stays whole. The match is
    // case-sensitive.
    for (const char* prefix : {"http", "www", "kib://"}) {
        if (text.starts_with(prefix)) {
            linkUrl_ = text;
            return;
        }
    }
    auto parts = splitAtCommas(text);
    // A field may be empty but not absent: "2,15,,,Name,Group" is taken, while a comma inside a
    // name makes seven parts and leaves the link empty.
    if (parts.size() != 6) return;
    type_ = parts[0];
    trainId_ = parts[1];
    categoryId_ = parts[2];
    topicId_ = parts[3];
    trainName_ = parts[4];
    categoryName_ = parts[5];
}

const ModelKeyTable& KibHomePageLink::keyTable() const {
    using T = KibHomePageLink;
    static const ModelKeyTable table = ModelKeyTable("KibHomePageLink")
                                           .key("linkUrl", &T::linkUrl_)
                                           .key("type", &T::type_)
                                           .key("trainId", &T::trainId_)
                                           .key("categoryId", &T::categoryId_)
                                           .key("topicId", &T::topicId_)
                                           .key("trainName", &T::trainName_)
                                           .key("categoryName", &T::categoryName_);
    return table;
}
