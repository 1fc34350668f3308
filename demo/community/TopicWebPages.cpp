/*
 * Registers one GET handler per topic page, both sharing the same body and differing in path and
 * heading. On a request the handler looks up the secure address, topicPage escapes the id taken
 * from the path, and links appends the same list of links for every topic.
 */
#include "demo/community/TopicWebPages.h"

#include <httplib.h>

#include "demo/core/HtmlPage.h"
#include "demo/core/Site.h"

namespace demo {

namespace {

constexpr const char* kTopicWebPagesAppLink =
    "kib://jump?name='案例教学体会'&id='inner'&link='3,c1001,cat01,zt5001,新任干部培训班,学习心得'";

std::string links(const Site& site, const std::string& secure) {
    return "<p><a href=\"" + htmlEscaped(kTopicWebPagesAppLink) + "\">相关话题</a></p>" +
           "<p><a href=\"" + site.address() + "/kib/app/plain.html\">培训通知</a></p>" +
           "<p><a href=\"" + htmlEscaped(secure) + "\">报名须知</a></p>" +
           "<p><a href=\"tel:010-12345678\">联系电话</a></p>" +
           "<p><a href=\"file:///etc/hosts\">本地文件</a></p>";
}

std::string topicPage(const Site& site, const std::string& secure, const char* kind,
                      const std::string& topicId) {
    return htmlDocument(kind, "",
                        "<h1>" + std::string(kind) + "</h1><p id=\"topic\">话题 " +
                            htmlEscaped(topicId) + "</p>" + links(site, secure));
}

}  // namespace

void routeTopicPages(httplib::Server& server, const Site& site,
                     std::function<std::string(std::string_view)> addressOf) {
    // The address is looked up on each request, not at registration. Without a lookup function the
    // result is "/", which leads to the root of the site serving the page.
    const auto secure = [addressOf] {
        return (addressOf ? addressOf("sso") : std::string()) + "/";
    };
    // The group takes exactly one path segment: ".../corvin_share/t12/" yields "t12", while an
    // empty id matches neither pattern.
    const std::pair<const char*, const char*> pages[] = {
        {"/kib/topic/student/corvin_share/([^/]+)/", "话题分享"},
        {"/kib/topic/student/to_great_topic_content_page/([^/]+)/", "精华话题"},
    };
    for (const auto& [path, kind] : pages) {
        // The site is held by reference and must outlive the server's handlers.
        server.Get(path, [&site, secure, kind = kind](const httplib::Request& req,
                                                      httplib::Response& res) {
            res.set_content(topicPage(site, secure(), kind, req.matches[1]),
                            "text/html; charset=utf-8");
        });
    }
}

}  // namespace demo
