/*
 * Sorts a scanned text into one of four kinds by its start or content, then cuts the fields out of
 * it by splitting at a separator. The caller picks the kind first and calls the matching field
 * method afterwards.
 */
#include "app/framework/base/KibQRText.h"

KibQRText::Kind KibQRText::kindOf(std::string_view text) {
    if (text.starts_with(kCommunityWord) || text.starts_with(kCircleWord)) return Kind::Circle;
    if (text.starts_with(kSubscribeWord)) return Kind::Subscription;
    // "http://[^\s]*" finds a match wherever "http://" stands: the class may match nothing.
    if (text.find(kAddressStart) != std::string_view::npos) return Kind::EnrolmentAddress;
    return Kind::ClassCode;
}

std::optional<KibQRText::CircleCode> KibQRText::circleCode(std::string_view text) {
    auto parts = components(text, kSeparator);
    // "circle#12#Chess" has three parts; a name that itself contains "#" makes four and gives
    // nothing.
    if (parts.size() != 3) return std::nullopt;
    // Exactly "community" clears isPrivacy, while a first part such as "circles" leaves it true.
    return CircleCode{parts[0] != kCommunityWord, parts[1], parts[2]};
}

std::optional<std::string> KibQRText::subscribeId(std::string_view text) {
    auto parts = components(text, kSeparator);
    if (parts.size() != 3) return std::nullopt;
    return parts[1];
}

std::string KibQRText::classId(std::string_view text) {
    return lastComponent(text, kClassIdMarker);
}

std::vector<std::string> KibQRText::components(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    if (separator.empty()) return {std::string(text)};
    std::size_t start = 0;
    for (auto at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        parts.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    // The rest is added even when it is empty, so there is at least one piece for lastComponent to
    // take.
    parts.emplace_back(text.substr(start));
    return parts;
}

std::string KibQRText::lastComponent(std::string_view text, std::string_view separator) {
    return components(text, separator).back();
}
