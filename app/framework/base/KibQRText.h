#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The forms of the scanned texts that the root pages dispatch, tested in this order: a circle
// or community code ("circle#<id>#<name>", "community#<id>#<name>"), a subscription account
// ("subscribe#<id>#<third field>"), a text holding a plain http address (a web enrolment page),
// and anything else, a class code whose class id follows the last "trainId=".
class KibQRText {
  public:
    enum class Kind { Circle, Subscription, EnrolmentAddress, ClassCode };

    static constexpr std::string_view kCommunityWord = "community";
    static constexpr std::string_view kCircleWord = "circle";
    static constexpr std::string_view kSubscribeWord = "subscribe";
    static constexpr std::string_view kSeparator = "#";
    static constexpr std::string_view kAddressStart = "http://";
    static constexpr std::string_view kClassIdMarker = "trainId=";

    // A circle code's fields, when it has exactly three parts.
    struct CircleCode {
        bool isPrivacy = true;
        std::string circleId;
        std::string circleName;
    };

    // By prefix: "circles#1#x" is a circle code too.
    static Kind kindOf(std::string_view text);
    static std::optional<CircleCode> circleCode(std::string_view text);
    // The subscription id of a three-part code, else nothing.
    static std::optional<std::string> subscribeId(std::string_view text);
    // What follows the last "trainId=", or the whole text without one.
    static std::string classId(std::string_view text);

    // The pieces between the separators, as the platform splits a text: "a##b" gives "a", ""
    // and "b"; a text without the separator is its one piece.
    static std::vector<std::string> components(std::string_view text, std::string_view separator);
    static std::string lastComponent(std::string_view text, std::string_view separator);
};
