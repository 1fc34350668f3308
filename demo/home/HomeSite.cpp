/*
 * Takes avatar uploads over HTTP, keeps the latest picture of each user in memory and serves it
 * back. An upload has to pass its checks before it replaces the stored entry under the mutex, and
 * its new path then goes to the demo's shared changes. Serving works on a copy from avatar(), so
 * no lock is held while a response is filled, and falls back to a stock picture for a demo user
 * without an upload.
 */
#include "demo/home/HomeSite.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

namespace demo {

namespace {

// The answer's "code": 0 for a stored avatar.
void answer(httplib::Response& res, int status, nlohmann::json body) {
    res.status = status;
    res.set_content(compactJson(body), "application/json; charset=utf-8");
}

void refuse(httplib::Response& res, int status, int code, const char* message) {
    answer(res, status, {{"code", code}, {"msg", message}});
}

// The picture's type by its first bytes; nothing for what is no JPEG or PNG picture.
std::optional<std::string> pictureType(const std::string& bytes) {
    // With a start position of 0, rfind can match only at the first byte, so this is a prefix
    // test; input shorter than the signature fails it.
    if (bytes.rfind("\xFF\xD8\xFF", 0) == 0) return "image/jpeg";
    if (bytes.rfind("\x89PNG\r\n\x1A\n", 0) == 0) return "image/png";
    return std::nullopt;
}

std::string avatarPath(const std::string& userId, const char* size, int version) {
    // User "u1" with size "big" and version 2 gives "avatar/u1/big_2.jpg". The ending stays ".jpg"
    // for a PNG too, as the content type sent comes from the stored entry.
    return "avatar/" + userId + "/" + size + "_" + std::to_string(version) + ".jpg";
}

}  // namespace

void HomeSite::route(httplib::Server& server) {
    // The extra 64 KiB leaves room for the multipart framing and "uid", so a picture just over the
    // limit still reaches upload() and gets its JSON refusal.
    server.set_payload_max_length(maxAvatar + 64 * 1024);
    server.Post("/api/blog/api_update_avatar.php",
                [this](const httplib::Request& req, httplib::Response& res) { upload(req, res); });
    server.Get(R"(/avatar/([^/]+)/([^/]+))",
               [this](const httplib::Request& req, httplib::Response& res) { serve(req, res); });
}

std::optional<Avatar> HomeSite::avatar(const std::string& userId) const {
    std::lock_guard lock(mutex_);
    auto it = avatars_.find(userId);
    if (it == avatars_.end()) return std::nullopt;
    return it->second;
}

bool HomeSite::isDemoUser(const std::string& userId) const {
    for (const auto& user : context_.data.users()) {
        if (user.userId == userId) return true;
    }
    return false;
}

void HomeSite::upload(const httplib::Request& req, httplib::Response& res) {
    if (!req.is_multipart_form_data() || !req.has_file("pic")) {
        return refuse(res, 400, 1, "请选择要上传的头像");
    }
    const std::string userId = req.get_file_value("uid").content;
    if (!DemoData::isPlainName(userId) || !isDemoUser(userId)) {
        return refuse(res, 403, 2, "用户不存在");
    }
    std::string bytes = req.get_file_value("pic").content;
    auto type = pictureType(bytes);
    if (!type) return refuse(res, 415, 3, "头像只支持 JPG 或 PNG 图片");
    if (bytes.size() > maxAvatar) return refuse(res, 413, 4, "头像图片不能超过 4MB");
    int version = 0;
    {
        std::lock_guard lock(mutex_);
        auto& kept = avatars_[userId];
        // A user's first upload finds a fresh entry with version 0 and becomes version 1. The
        // bytes are moved away here, so the type and size checks have to come first.
        kept = Avatar{std::move(bytes), *type, kept.version + 1};
        version = kept.version;
    }
    context_.changes.setAvatar(userId, avatarPath(userId, "middle", version));
    answer(res, 200,
           {{"code", 0},
            {"msg", "头像更新成功"},
            {"big", avatarPath(userId, "big", version)},
            {"middle", avatarPath(userId, "middle", version)},
            {"small", avatarPath(userId, "small", version)}});
}

// Every size of a user's avatar is the one uploaded picture.
void HomeSite::serve(const httplib::Request& req, httplib::Response& res) const {
    // The second path segment is not looked at: a path with an older version still yields the
    // latest picture.
    const std::string userId = req.matches[1];
    if (auto kept = avatar(userId)) {
        res.set_content(kept->bytes, kept->contentType);
        return;
    }
    auto fallback =
        isDemoUser(userId) ? context_.data.readFile("files", "photo.png") : std::nullopt;
    if (!fallback) {
        res.status = 404;
        return;
    }
    res.set_content(*fallback, "image/png");
}

}  // namespace demo
