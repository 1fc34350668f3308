/*
 * Takes multipart uploads into the file store and serves stored files and pictures back by id. An
 * upload is checked, held at the gate, possibly failed on request, then stored and answered with
 * its download address. The image route wants a matching domain and token and logs each request,
 * while openImage asks for neither. The mutex guards the upload counts, the names due to fail and
 * the image log.
 */
#include "demo/resource/ResourceProxySite.h"

#include <httplib.h>

#include <cmath>
#include <optional>

#include "demo/resource/ImageToken.h"
#include "demo/resource/UploadAnswer.h"

namespace demo {

namespace {

void refuse(httplib::Response& res, int status, const std::string& why) {
    res.status = status;
    res.set_content(why, "text/plain; charset=utf-8");
}

// "a.b.PNG" gives "png"; a name without a dot gives empty text, which contentTypeOf answers with
// its general type.
std::string lowerSuffix(const std::string& name) {
    auto dot = name.find_last_of('.');
    if (dot == std::string::npos) return {};
    std::string suffix = name.substr(dot + 1);
    for (auto& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return suffix;
}

}  // namespace

std::string contentTypeOf(const std::string& name) {
    static const std::map<std::string, std::string> types = {
        {"pdf", "application/pdf"}, {"png", "image/png"},  {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},     {"gif", "image/gif"},  {"mp3", "audio/mpeg"},
        {"mp4", "video/mp4"},       {"txt", "text/plain"}, {"json", "application/json"}};
    auto it = types.find(lowerSuffix(name));
    return it == types.end() ? "application/octet-stream" : it->second;
}

void ResourceProxySite::route(httplib::Server& server) {
    server.set_payload_max_length(maxUpload);
    server.Post("/home/upload",
                [this](const httplib::Request& req, httplib::Response& res) { upload(req, res); });
    server.Get(R"(/home/file/([^/]+))",
               [this](const httplib::Request& req, httplib::Response& res) { download(req, res); });
    server.Get(R"(/home/img/([^/]+)/([^/]+)/([^/]+))",
               [this](const httplib::Request& req, httplib::Response& res) { image(req, res); });
    server.Get(
        R"(/player/img/open/([^/]*)/resolution/([0-9]{1,5})x([0-9]{1,5}))",
        [this](const httplib::Request& req, httplib::Response& res) { openImage(req, res); });
    // An issued certificate's picture, by its resource id.
    server.Get(
        R"(/player/img/original/([^/]+))",
        [this](const httplib::Request& req, httplib::Response& res) { openImage(req, res); });
}

// A new name starts at 0 in the map, so its first upload counts as 1.
std::size_t ResourceProxySite::countUpload(const std::string& fileName) {
    std::lock_guard lock(mutex_);
    return ++uploadsByName_[fileName];
}

void ResourceProxySite::failNextUploadOf(const std::string& fileName) {
    std::lock_guard lock(mutex_);
    failing_.insert(fileName);
}

std::string ResourceProxySite::downloadUrl(const std::string& id) const {
    return address() + "/home/file/" + id;
}

void ResourceProxySite::upload(const httplib::Request& req, httplib::Response& res) {
    if (!req.is_multipart_form_data() || !req.has_file("myfile")) {
        return refuse(res, 400, "a multipart form with the file \"myfile\" is expected");
    }
    auto field = [&](const char* key) { return req.get_file_value(key).content; };
    if (field("domain") != context_.config.resourceDomain) {
        return refuse(res, 403, "unknown resource domain");
    }
    auto part = req.get_file_value("myfile");
    // The cleaned name is the key for the gate, the count and the planned failure, so
    // failNextUploadOf has to be given that form.
    const auto name = cleanFileName(part.filename);
    uploadGate_.passOrWait(name, nlohmann::json::array());
    // A second gate named after the count lets one particular upload be held: the second "a.pdf"
    // passes "a.pdf" and then "a.pdf#2". The count is taken only once the first gate has let the
    // upload through.
    uploadGate_.passOrWait(name + "#" + std::to_string(countUpload(name)), nlohmann::json::array());
    {
        // Locked only after both gates, so a waiting upload does not block the others, and
        // released before the file is stored.
        std::lock_guard lock(mutex_);
        if (auto failing = failing_.find(name); failing != failing_.end()) {
            // Taken out as it is used, so a later upload of that name can succeed.
            failing_.erase(failing);
            return refuse(res, 500, "the upload failed");
        }
    }
    // The id is left empty because put assigns it.
    StoredFile file{"",
                    cleanFileName(part.filename),
                    field("resource_type"),
                    field("creator"),
                    field("domain"),
                    std::move(part.content)};
    auto stored = store_.put(std::move(file));
    if (!stored) return refuse(res, 500, "the file could not be stored");
    auto files = nlohmann::json::array({uploadRecord(*stored, downloadUrl(stored->id))});
    res.set_content(uploadAnswerText(files, answerForm_.load()), "text/plain; charset=utf-8");
}

// On false the response is untouched, so the caller can still refuse or serve another file.
bool ResourceProxySite::serveFile(const std::string& id, httplib::Response& res) const {
    auto file = store_.get(id);
    if (!file) return false;
    res.set_content(file->bytes, contentTypeOf(file->name));
    return true;
}

void ResourceProxySite::download(const httplib::Request& req, httplib::Response& res) {
    if (!serveFile(req.matches[1], res)) refuse(res, 404, "no such file");
}

void ResourceProxySite::image(const httplib::Request& req, httplib::Response& res) {
    ImageRequest seen{req.matches[1], req.matches[2], req.matches[3], {}, 200};
    // emplace keeps the first value of a repeated query name.
    for (const auto& [key, value] : req.params) seen.query.emplace(key, value);
    if (seen.domain != context_.config.resourceDomain) {
        refuse(res, 404, "unknown resource domain");
    } else if (!tokenAdmits(seen)) {
        refuse(res, 403, "bad or expired image token");
    } else if (!serveFile(req.get_param_value("resource_id"), res)) {
        refuse(res, 404, "no such image");
    }
    // httplib leaves the status at -1 until something sets it, and serveFile does not, so a served
    // image is logged as 200. Refused requests are logged too.
    seen.httpStatus = res.status == -1 ? 200 : res.status;
    std::lock_guard lock(mutex_);
    images_.push_back(std::move(seen));
    if (images_.size() > keptImageRequests) images_.pop_front();
}

void ResourceProxySite::openImage(const httplib::Request& req, httplib::Response& res) const {
    // Any size of any picture: a stored image by its id, else the demo's stand-in picture, as
    // the app names pictures (subscription icons, covers) the demo has no file for.
    const std::string id = req.matches[1];
    if (contentTypeOf(id).rfind("image/", 0) == 0 && serveFile(id, res)) return;
    if (!serveFile(kOpenImageStandIn, res)) refuse(res, 404, "no such image");
}

bool ResourceProxySite::tokenAdmits(const ImageRequest& seen) const {
    auto token = readImageToken(seen.token, context_.config.resourceDomain);
    if (!token) return false;
    auto param = [&](const char* key) {
        auto it = seen.query.find(key);
        return it == seen.query.end() ? std::optional<std::string>() : it->second;
    };
    // The clock counts seconds and the token milliseconds: 12.3456 becomes 12345, so an expiry of
    // 12345 still passes and 12344 does not.
    const auto nowMillis = static_cast<long long>(std::floor(context_.now() * 1000));
    const auto queryUser = param("user_id");
    // The token's user must be the one in the path. A user_id in the query may be left out but
    // must agree when given, while a missing resource_id is compared as empty text.
    return token->userId == seen.userId && (!queryUser || *queryUser == seen.userId) &&
           token->resourceId == param("resource_id").value_or("") &&
           token->expiryMillis >= nowMillis;
}

// Copies the log under the lock, oldest request first.
std::vector<ImageRequest> ResourceProxySite::imageRequests() const {
    std::lock_guard lock(mutex_);
    return {images_.begin(), images_.end()};
}

}  // namespace demo
