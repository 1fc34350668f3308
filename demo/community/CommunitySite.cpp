/*
 * Registers the site's routes, handing the server to the web, topic and evaluation pages before
 * adding the passport lookup itself.
 */
#include "demo/community/CommunitySite.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "demo/community/EvaluationWebPages.h"
#include "demo/community/TopicWebPages.h"

namespace demo {

void CommunitySite::route(httplib::Server& server) {
    webPages_.route(server);
    routeTopicPages(server, *this, addressOf_);
    routeEvaluationPages(server);
    server.Get(R"(/kib/operation/user/passportgrab/([^/]+)/)",
               [this](const httplib::Request& req, httplib::Response& res) {
                   const std::string passport = req.matches[1];
                   auto file = context_.data.readJson("", "passports.json");
                   nlohmann::json answer = nlohmann::json::array();
                   // The answer stays an empty array unless all three checks pass, so an absent
                   // file or one that holds no JSON object looks the same to the caller as an
                   // unknown passport.
                   if (file.status == DemoData::Status::found && file.value.is_object() &&
                       file.value.contains(passport)) {
                       answer = file.value[passport];
                   }
                   res.set_content(compactJson(answer), "application/json");
               });
}

}  // namespace demo
