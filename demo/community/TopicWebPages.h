#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace httplib {
class Server;
}

namespace demo {

class Site;

// The circle server's pages of a topic, which the community site plays: the share page under
// "/kib/topic/student/corvin_share/<id>/" and the featured page under
// "/kib/topic/student/to_great_topic_content_page/<id>/". Each shows the id it was asked for
// (escaped) with links of every kind a page may hold: an app link ("kib://"), an http and an
// https address, and the schemes the app must not load (tel: and file:).
void routeTopicPages(httplib::Server& server, const Site& site,
                     std::function<std::string(std::string_view)> addressOf);

}  // namespace demo
