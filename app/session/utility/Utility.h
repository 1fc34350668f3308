#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Timer.h"
#include "platform/web/URLRequest.h"

class KibHomePageOperation;

// The small helpers that list rows, attendance, image cells, web pages and the link router
// share. Times are read on the main run loop's clock and shown in the device's time zone.
// Main thread only.
class Utility : public std::enable_shared_from_this<Utility> {
  public:
    // The attendance codes of the part of the day.
    enum DayTime : int { Morning = 0, Afternoon = 1, Evening = 2 };

    // Made on first use; SharedInstances::resetAll() stops its countdown and drops it.
    static std::shared_ptr<Utility> sharedInstence();

    Utility();
    ~Utility();
    Utility(const Utility&) = delete;
    Utility& operator=(const Utility&) = delete;

    const std::shared_ptr<platform::DateFormatter>& dateFormatter1() const {
        return dateFormatter1_;
    }
    const std::shared_ptr<platform::DateFormatter>& dateFormatter2() const {
        return dateFormatter2_;
    }
    std::shared_ptr<platform::DateFormatter> dateFormatter3();

    // A row's time from a millisecond timestamp (a number or its text): "刚刚", seconds, minutes
    // or hours ago, and from a day on the date in "MM-dd HH:mm".
    std::string dateStringWithNumber(const nlohmann::json& milliseconds);

    static std::string filterWithResourceId(std::string_view resourceId, double width,
                                            double height);
    // Pixels of the main screen for a size in points: "200x151".
    static std::string resolutionWithWidth(double width, double height);
    // Every percent escape decoded; nothing when an escape is malformed or not UTF-8.
    static std::optional<std::string> decodeUrlToUTF8(std::string_view text);

    // Fixed at the first call for the rest of the run.
    std::int32_t getThisYear();
    DayTime getCurrentDayTime();
    // Now strictly later than today at `fromHour` and strictly earlier than today at `toHour`.
    bool isBetweenFromHour(std::int64_t fromHour, std::int64_t toHour);
    // Today (device zone) at the hour, minute and second 0; seconds since 1970.
    double getCustomDateWithHour(std::int64_t hour);
    static std::optional<std::string> convertDayTimeToString(std::int64_t dayTime);
    // Unknown texts read as the morning.
    static DayTime convertStringToDayTime(std::string_view text);

    // The SMS-code countdown: one tick a second on the main run loop, replacing a running one.
    void scheduledTimerWithTotalTime(std::int64_t seconds);
    void timeFireMethod();
    std::uint64_t mobileCodeTime() const { return mobileCodeTime_; }
    const std::shared_ptr<platform::Timer>& mobileCodeTimer() const { return mobileCodeTimer_; }

    // A request for the address carrying the cookies the shared storage holds for it. The
    // remembered login cookies (KibLoginCookies) that the address would carry by the cookie
    // rules are stored first, but only when its host is one of the organisation's own (the
    // "web.cookieHosts" setting), so a foreign page never receives them, and a Secure cookie
    // never goes over http.
    static platform::URLRequest addCookiesForUrlString(const std::string& url);
    // The remembered login cookies that the address would carry, put back into the shared
    // storage with their own domain, path and flags; only for the organisation's hosts.
    static void storeLoginCookiesForUrl(const std::string& url);
    // Whether the address's host is one of "web.cookieHosts" or a subdomain of one.
    static bool isOrganisationHost(std::string_view url);
    // The same for a host or a cookie's domain (a leading "." is ignored).
    static bool isOrganisationDomain(std::string_view domain);

    // A "kib://" app link's apostrophe-quoted fields; never fails (malformed links give an
    // operation with empty fields).
    static std::shared_ptr<KibHomePageOperation> parseJumpUrl(std::string_view text);

    // The personal-centre avatar address of a user; the id is percent-encoded as a query value.
    static std::string avatarUrlWithString(std::string_view userId);
    // An avatar path of the personal home site ("homeSite.address") as an address: the site,
    // "/" and the path, whose blanks, quotes, "?", "#", "%" and other bytes a path may not hold
    // are percent-escaped, so a path from the server can neither add a query nor break the
    // address. A path that already is an http or https address is kept as it is.
    static std::string iconUrlWithString(std::string_view path);

  private:
    std::shared_ptr<platform::DateFormatter> dateFormatter1_;
    std::shared_ptr<platform::DateFormatter> dateFormatter2_;
    std::shared_ptr<platform::DateFormatter> dateFormatter3_;
    std::uint64_t mobileCodeTime_ = 0;
    std::optional<std::int32_t> year_;
    std::shared_ptr<platform::Timer> mobileCodeTimer_;
};
