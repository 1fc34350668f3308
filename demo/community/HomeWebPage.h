#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "demo/core/DemoContext.h"

namespace demo {

// The app's home web page ("/kib/operation/common/home_jiu") and the help page its links and
// help button lead to.
inline constexpr const char* kHomeWebPagePath = "/kib/operation/common/home_jiu";
inline constexpr const char* kHelpPagePath = "/kib/operation/common/help";

// The home page's links, by their texts: a web page of the same site, an app link whose values
// are percent-escaped (topic 77 of the circle c1001, "新任干部培训班", "通知") and a telephone
// number, which is no page at all.
inline constexpr const char* kHomeHelpLinkText = "使用帮助";
inline constexpr const char* kHomeAppLinkText = "培训班通知";
inline constexpr const char* kHomeAppLink =
    "kib://jump?id='inner'&link='3,c1001,5,77,"
    "%E6%96%B0%E4%BB%BB%E5%B9%B2%E9%83%A8%E5%9F%B9%E8%AE%AD%E7%8F%AD,%E9%80%9A%E7%9F%A5'";
// The featured topics of c1001, as a link of the home page's web page opens them.
inline constexpr const char* kHomeFeaturedLinkText = "精华话题";
inline constexpr const char* kHomeFeaturedLink =
    "kib://jump?id='inner'&link='5,c1001,,,新任干部培训班,'";
inline constexpr const char* kHomeTelLinkText = "咨询电话";
inline constexpr const char* kHomeTelLink = "tel:01088886666";
inline constexpr const char* kHomeSignedOutText = "请登录后查看";

// The user whose login cookies a request carries: the "session_key" cookie must be a live key
// the gateway issued, and a "remoteuserid" cookie, when sent, must name the same user. The
// user's name (the id when the demo data does not know it); nothing otherwise.
std::optional<std::string> signedInUserName(const DemoContext& context,
                                            std::string_view cookieHeader);

// The home page for the signed-in user (nothing: the neutral text), with its links on the site
// at siteAddress.
std::string homeWebPage(std::string_view siteAddress, const std::optional<std::string>& userName);
std::string helpPage();

}  // namespace demo
