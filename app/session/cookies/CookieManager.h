#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The sign-on cookies of the shared cookie storage and the user a partner system handed over.
// Only class operations; the state is the shared storage and two user-defaults keys. Main
// thread only.
class CookieManager {
  public:
    static constexpr std::string_view kThirdUidKey = "ThirdUid";
    static constexpr std::string_view kThirdTypeKey = "ThirdType";

    // Every cookie and the partner user.
    static void deleteCookie();
    // Every cookie; the partner user too when `forgetPartner`.
    static void deleteCookie(bool forgetPartner);

    // Pretty-printed JSON list of the "Domain", "Name", "Value" and "Path" of every cookie of
    // the organisation's hosts (Utility::isOrganisationDomain), never another domain's; the
    // empty text (and an error line) when a cookie cannot be written as JSON text.
    static std::string getCookieString();

    // The binding address that signs the partner's user on at the single sign-on service: the
    // binding base, the domain, the gateway session address, the Blowfish signature of
    // "<local expiry ms>@<passport>" and the passport. Nothing when no signature can be made (no
    // key configured, or a passport beyond ASCII).
    static std::optional<std::string> getSSOURL(std::string_view passport);

    // Type 1 is "hunan"; every other number is "oa".
    static void saveThirdUid(std::string_view uid, std::int64_t type);
    static std::optional<std::string> getThirdUid();
    static void cleanThirdUid();
    // The binding base for the stored partner type (the adapter's unless "hunan").
    static std::string getThirdURL();

    // The signature's plain text for a passport at a moment (seconds since 1970): the device
    // zone's wall clock read as GMT, in whole milliseconds, 30 minutes on, then "@" and the
    // passport.
    static std::string signaturePlainText(std::string_view passport, double moment);
};
