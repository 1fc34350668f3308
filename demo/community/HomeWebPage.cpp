/*
 * Builds the home and help pages and works out from the login cookies whom to greet. The caller
 * passes the Cookie header to signedInUserName and gives the result to homeWebPage, which shows
 * the neutral text when there is no user. Nothing is kept between calls.
 */
#include "demo/community/HomeWebPage.h"

#include <map>

#include "demo/core/HtmlPage.h"

namespace demo {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "a=1; b=2" by name; a name given twice keeps its first value, as browsers send the most
// specific cookie first.
std::map<std::string, std::string, std::less<>> cookiesOf(std::string_view header) {
    std::map<std::string, std::string, std::less<>> cookies;
    while (!header.empty()) {
        const auto end = header.find(';');
        const auto pair = trimmed(header.substr(0, end));
        const auto equals = pair.find('=');
        // A pair without '=' or without a name is skipped. "a=1; =x; b; a=2" leaves only a with
        // "1", since emplace does not replace an existing entry.
        if (equals != std::string_view::npos && equals > 0) {
            cookies.emplace(std::string(pair.substr(0, equals)),
                            std::string(pair.substr(equals + 1)));
        }
        // Without a further ';' the rest becomes empty, which ends the loop.
        header = end == std::string_view::npos ? std::string_view() : header.substr(end + 1);
    }
    return cookies;
}

std::string homeWebPageLink(std::string_view address, std::string_view text) {
    return "<p><a href=\"" + htmlEscaped(address) + "\">" + htmlEscaped(text) + "</a></p>";
}

}  // namespace

std::optional<std::string> signedInUserName(const DemoContext& context,
                                            std::string_view cookieHeader) {
    const auto cookies = cookiesOf(cookieHeader);
    const auto key = cookies.find("session_key");
    if (key == cookies.end()) return std::nullopt;
    auto userId = context.sessions.userOf(key->second);
    if (!userId) return std::nullopt;
    const auto named = cookies.find("remoteuserid");
    // A missing "remoteuserid" is accepted, but an empty one is compared like any other value.
    if (named != cookies.end() && named->second != *userId) return std::nullopt;
    auto user = context.data.findUserById(*userId);
    return user ? user->userName : *userId;
}

std::string homeWebPage(std::string_view siteAddress, const std::optional<std::string>& userName) {
    const std::string greeting =
        userName ? "<h1>" + htmlEscaped(*userName) + "，欢迎回来</h1><p>今日有新的培训安排。</p>"
                 : "<p>" + std::string(kHomeSignedOutText) + "</p>";
    // Only the help path needs the site's address in front; the other links are complete with
    // their own schemes. The link helper escapes both address and text, which the '&' and quotes
    // in the app links require.
    return htmlDocument(
        "首页", "",
        greeting + homeWebPageLink(std::string(siteAddress) + kHelpPagePath, kHomeHelpLinkText) +
            homeWebPageLink(kHomeAppLink, kHomeAppLinkText) +
            homeWebPageLink(kHomeFeaturedLink, kHomeFeaturedLinkText) +
            homeWebPageLink(kHomeTelLink, kHomeTelLinkText));
}

std::string helpPage() {
    return htmlDocument("使用帮助", "",
                        "<h1>使用帮助</h1><p>首页轮播图和下方的链接可以打开培训班、圈子和通知。</p>"
                        "<p>如有问题，请拨打培训中心的咨询电话。</p>");
}

}  // namespace demo
