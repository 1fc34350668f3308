/*
 * Answers update checks and installation manifests over HTTP, both built from the same lookup in
 * update.json, so a check and its manifest agree on the version. A lookup lays a version and an
 * enforce flag over what the data says, for whichever app and device kind was asked. Control
 * commands set or clear these two overrides, and the mutex guards them against requests being
 * served meanwhile.
 */
#include "demo/update/UpdateSite.h"

#include <httplib.h>

#include "demo/core/HtmlPage.h"

namespace demo {

namespace {

void notFound(httplib::Response& res) {
    res.status = 404;
    res.set_content("no update offer", "text/plain");
}

// A missing key or a value that is no string gives an empty string; calling get directly on a
// number would throw.
std::string stringIn(const nlohmann::json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void UpdateSite::route(httplib::Server& server) {
    // The handlers capture this, so the site must outlive the server. The app id may be anything
    // without a slash.
    server.Get(R"(/Check/([^/]+)/(iphone|ipad))",
               [this](const httplib::Request& req, httplib::Response& res) { check(req, res); });
    server.Get(R"(/manifest/([^/]+)/(iphone|ipad)\.plist)",
               [this](const httplib::Request& req, httplib::Response& res) { manifest(req, res); });
}

// Walks file, app and device kind in turn, and each level must be a JSON object. A miss at any
// level gives nothing, which both handlers turn into a 404.
std::optional<nlohmann::json> UpdateSite::offer(const std::string& appId,
                                                const std::string& kind) const {
    auto file = context_.data.readJson("", "update.json");
    if (file.status != DemoData::Status::found || !file.value.is_object()) return std::nullopt;
    auto app = file.value.find(appId);
    if (app == file.value.end() || !app->is_object()) return std::nullopt;
    auto answer = app->find(kind);
    if (answer == app->end() || !answer->is_object()) return std::nullopt;
    nlohmann::json result = *answer;
    // An address in the data wins. Otherwise app "a1" on "ipad" gets "/manifest/a1/ipad.plist" on
    // this host, a path the second route matches.
    if (!result.contains("url")) {
        result["url"] = address() + "/manifest/" + appId + "/" + kind + ".plist";
    }
    // Taken only after the file is read, so that setting an override need not wait for the
    // reading.
    std::lock_guard lock(mutex_);
    if (version_) result["code"] = *version_;
    // Written as the number 1 or 0, not as a JSON boolean; an unset override leaves the data's own
    // value.
    if (enforced_) result["enforce"] = *enforced_ ? 1 : 0;
    return result;
}

void UpdateSite::check(const httplib::Request& req, httplib::Response& res) {
    auto answer = offer(req.matches[1], req.matches[2]);
    if (!answer) return notFound(res);
    res.set_content(compactJson(*answer), "application/json; charset=utf-8");
}

void UpdateSite::manifest(const httplib::Request& req, httplib::Response& res) {
    const std::string appId = req.matches[1];
    const std::string kind = req.matches[2];
    auto answer = offer(appId, kind);
    if (!answer) return notFound(res);
    std::string package = address() + "/package/" + appId + "/" + kind + ".ipa";
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\"><dict><key>items</key><array><dict>\n"
        "<key>assets</key><array><dict><key>kind</key><string>software-package</string>"
        "<key>url</key><string>" +
        htmlEscaped(package) +
        "</string></dict></array>\n"
        "<key>metadata</key><dict><key>bundle-version</key><string>" +
        htmlEscaped(stringIn(*answer, "code")) +
        "</string><key>kind</key><string>software</string><key>title</key><string>" +
        htmlEscaped(stringIn(*answer, "description")) +
        "</string></dict>\n</dict></array></dict></plist>\n";
    res.set_content(text, "application/xml");
}

void UpdateSite::setOfferedVersion(std::optional<std::string> code) {
    std::lock_guard lock(mutex_);
    version_ = std::move(code);
}

void UpdateSite::setEnforced(std::optional<bool> enforced) {
    std::lock_guard lock(mutex_);
    enforced_ = enforced;
}

std::optional<ControlResult> UpdateSite::command(const std::vector<std::string>& words) {
    // An empty optional says the words are meant for something else, while a malformed update
    // command gets a failed result with the usage text.
    if (words.empty() || words[0] != "update") return std::nullopt;
    if (words.size() == 3 && words[1] == "version") {
        setOfferedVersion(words[2]);
        return ControlResult{true, "offering version " + words[2]};
    }
    if (words.size() == 3 && words[1] == "enforce" && (words[2] == "on" || words[2] == "off")) {
        setEnforced(words[2] == "on");
        return ControlResult{true, "enforce " + words[2]};
    }
    if (words.size() == 2 && words[1] == "reset") {
        setOfferedVersion(std::nullopt);
        setEnforced(std::nullopt);
        return ControlResult{true, "offers as in the demo data"};
    }
    return ControlResult{false,
                         "usage: update version CODE | update enforce on|off | update reset"};
}

std::string UpdateSite::commandHelp() const {
    return "update version CODE  offer this version\n"
           "update enforce on|off\n"
           "update reset         offers as in the demo data\n";
}

}  // namespace demo
