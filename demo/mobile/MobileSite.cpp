/*
 * Serves the maintenance document and two fixed HTML pages, and lets a control command switch the
 * maintenance flag. The flag is atomic because request handlers read it while a command may be
 * changing it.
 */
#include "demo/mobile/MobileSite.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

namespace demo {

void MobileSite::route(httplib::Server& server) {
    server.Get("/maintain_notice.json", [this](const httplib::Request&, httplib::Response& res) {
        // Built anew for each request, so a switched flag shows in the next answer. The inner pair
        // becomes an object with the application id as its key and the flag as a boolean.
        nlohmann::json notice = {{context_.config.appId, maintenance()}};
        res.set_content(compactJson(notice), "application/json");
    });
    server.Get(kCourseReviewPath, [](const httplib::Request&, httplib::Response& res) {
        res.set_content(
            "<html><head><meta charset=\"utf-8\"><title>课程评价</title></head>"
            "<body><h1>课程评价</h1><p>评价功能即将开放。</p></body></html>",
            "text/html; charset=utf-8");
    });
    server.Get(kExamEntryPath, [](const httplib::Request&, httplib::Response& res) {
        res.set_content(
            "<html><head><meta charset=\"utf-8\"><title>在线考试</title></head>"
            "<body><h1>在线考试</h1><p>请安装考试客户端后参加考试。</p></body></html>",
            "text/html; charset=utf-8");
    });
}

std::optional<ControlResult> MobileSite::command(const std::vector<std::string>& words) {
    // An empty result means the words are not for this site, unlike a failed ControlResult, which
    // reports wrong usage.
    if (words.empty() || words[0] != "maintenance") return std::nullopt;
    if (words.size() == 2 && (words[1] == "on" || words[1] == "off")) {
        setMaintenance(words[1] == "on");
        return ControlResult{true, "maintenance " + words[1]};
    }
    if (words.size() == 1)
        return ControlResult{true, maintenance() ? "maintenance on" : "maintenance off"};
    return ControlResult{false, "usage: maintenance [on|off]"};
}

std::string MobileSite::commandHelp() const {
    return "maintenance [on|off] show or switch the maintenance flag\n";
}

}  // namespace demo
