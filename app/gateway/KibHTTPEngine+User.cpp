/*
 * Wraps the timeline, device and member services, plus two plain web calls that bypass the
 * gateway. Gateway calls put their arguments in a positional JSON array and go through
 * callService, which logs failures as the call says and hands a converted payload to the page. The
 * passport lookup and the avatar upload call engine_->requestWithUrl directly, so they build their
 * own addresses from the settings and handle empty callbacks themselves. The signed-in user and
 * the channel id are read when a call is made, so the session must be set up before.
 */
#include <cctype>
#include <filesystem>

#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibPage.h"
#include "app/gateway/model/KibUser.h"
#include "app/gateway/model/KibUserGroup.h"
#include "app/gateway/model/KibUserList.h"
#include "app/message/model/KibMessageHistory.h"
#include "app/session/UserDefault.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/PercentEscapeSet.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/URLEscaping.h"
#include "platform/net/HTTPParameters.h"

using P = KibPayload;

namespace {

// What the log may keep of a timeline reply: how many messages and which, never their texts.
std::string timelineSummary(const std::shared_ptr<KibMessageHistory>& history) {
    if (!history || !history->messages()) return " (no messages)";
    std::string ids;
    for (const auto& message : *history->messages()) {
        if (!ids.empty()) ids += ",";
        // A null entry in the list counts as a message and is written as null. Ids that are texts
        // go in without quotes, others as JSON: "a1", 7 and a null entry give ": 3 messages
        // [a1,7,null]".
        const auto& id = message ? message->messageId() : nlohmann::json();
        ids += id.is_string() ? id.get<std::string>() : id.dump();
    }
    return ": " + std::to_string(history->messages()->size()) + " messages [" + ids + "]";
}

// The timeline and device services live under this target; the member services below use
// kAppTarget.
constexpr const char* kHTTPEngineUserTimelineTarget = "9";
constexpr int kTimelineLimit = 10;

// A member's record arrives as an object or as an array whose first element is the record.
std::shared_ptr<KibUser> userFromReply(const KibPayload::Answer& answer) {
    // A reply of neither shape is not treated as an error: the completion runs with a null
    // pointer, so a page must check the user before using it.
    if (answer && answer->is_object()) return makeModel<KibUser>(*answer);
    if (auto first = KibPayload::first(answer)) return makeModel<KibUser>(*first);
    return nullptr;
}

// The picture's type by its file name's suffix; the avatar page writes JPEG files.
std::string imageTypeOf(const std::string& path) {
    std::string suffix = std::filesystem::path(path).extension().string();
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes. "Me.PNG" gives ".png" and so "image/png"; a
    // name without a suffix, or one that is just ".png", has an empty extension and falls through
    // to the general type.
    for (auto& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (suffix == ".png") return "image/png";
    if (suffix == ".jpg" || suffix == ".jpeg") return "image/jpeg";
    return "application/octet-stream";
}

// Read afresh on each call, so registering again after the channel id changes sends the new one;
// without a channel id the empty text goes out.
nlohmann::json channelIdOrEmpty() {
    return P::textOrEmpty(UserDefault::sharedUser()->channelId());
}

}  // namespace

KibHTTPEngine::Request KibHTTPEngine::updateMessageReadedWithMessageId(
    const std::optional<std::string>& messageId, Completion<nlohmann::json> completion,
    ErrorBlock error) {
    // Uses the three-argument callService with its own handler, because the converting one would
    // run the completion on every success, even without a payload. The success line is logged in
    // both cases.
    return callService(
        {kHTTPEngineUserTimelineTarget, "upns.timeline.ackbydevicetype",
         P::withUser({P::textOrEmpty(messageId), kDeviceType}),
         "Update message readed failed with error:%@"},
        [completion = std::move(completion)](const Payload& payload) {
            if (payload && completion) completion(*payload);
            KIB_LOG_INFO("Update message readed success");
        },
        std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::getMessageHistoryWithCompletionBlock(
    Completion<std::shared_ptr<KibMessageHistory>> completion, ErrorBlock error) {
    // Each element is a pair starting with a text, so the braces build a JSON object. std::stoi
    // makes "a" the number 60001, while the same target goes as text elsewhere.
    const nlohmann::json query = {{"a", std::stoi(kAppTarget)},
                                  {"u", P::currentUserId()},
                                  {"l", kTimelineLimit},
                                  {"r", true},
                                  {"k", false}};
    // json::array wraps the query explicitly, since bare braces around a single json value may be
    // taken as a copy of it instead of a one-element array.
    return callService(
        {kHTTPEngineUserTimelineTarget, "upns.timeline.find", nlohmann::json::array({query}),
         "Get message history failed with error:%@"},
        [completion = std::move(completion)](const Payload& payload) {
            // Converted before the completion is checked, because the log line needs the history
            // even when no page is listening. The page may get a null history.
            auto history = P::model<KibMessageHistory>(payload);
            if (completion) completion(history);
            KIB_LOG_INFO("timeline.find response" + timelineSummary(history));
        },
        std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::getUserListWithClassId(
    const std::optional<std::string>& classId, const std::shared_ptr<KibPage>& page,
    Completion<std::shared_ptr<KibUserList>> completion, ErrorBlock error) {
    // The page record must stay in fourth place, after the user, the class and an empty text.
    return callService({kAppTarget, "kib.user.listbyuseridandtrainid",
                        P::withUser({P::textOrEmpty(classId), "", P::dictionaryOf(page)}),
                        "Get user list failed with error:%@"},
                       P::model<KibUserList>, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::getGroupAddressBookWithClassId(
    const std::optional<std::string>& classId,
    Completion<std::vector<std::shared_ptr<KibUserGroup>>> completion, ErrorBlock error) {
    // The class comes before the user here, the reverse of what withUser builds, so the array is
    // written out by hand.
    return callService({kAppTarget, "kib.usergroup.usergrouplist",
                        nlohmann::json::array({P::textOrEmpty(classId), P::currentUserId()}),
                        "Get group addressbook list failed with error:%@"},
                       P::list<KibUserGroup>, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::validateUser(const std::optional<std::string>& userId,
                                                   const std::optional<std::string>& classId,
                                                   Completion<Payload> completion,
                                                   ErrorBlock error) {
    // Checks the user named by the caller, not the signed-in one, and leaves reading the answer to
    // the page.
    return callService({kAppTarget, "kib.user.validation",
                        nlohmann::json::array({P::textOrEmpty(userId), P::textOrEmpty(classId)}),
                        "validate user failed with error:%@"},
                       P::asItStands, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::getUserDetailWithUserId(
    const std::optional<std::string>& userId, const std::optional<std::string>& classId,
    Completion<std::shared_ptr<KibUser>> completion, ErrorBlock error) {
    // The service takes a list of users, so the single id is wrapped in its own array: "u1" and
    // "c1" are sent as [["u1"],"c1"].
    const nlohmann::json users = nlohmann::json::array({P::textOrEmpty(userId)});
    return callService(
        {kAppTarget, "kib.v2.user.get", nlohmann::json::array({users, P::textOrEmpty(classId)}),
         "Get user detail failed with error:%@"},
        userFromReply, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::getMineUserDetailWithUserId(
    const std::optional<std::string>& userId, const std::optional<std::string>&,
    Completion<std::shared_ptr<KibUser>> completion, ErrorBlock error) {
    // The second parameter is unnamed because it is ignored. The id goes flat, as ["u1"], unlike
    // in getUserDetailWithUserId, but both replies pass through userFromReply.
    return callService(
        {kAppTarget, "kib.user.getuserinfobyid", nlohmann::json::array({P::textOrEmpty(userId)}),
         "Get mine user detail failed with error:%@"},
        userFromReply, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::updateUserInfo(const std::optional<nlohmann::json>& changes,
                                                     Completion<std::string> completion,
                                                     ErrorBlock error) {
    // Absent changes are sent as [null], so the payload keeps its one element.
    return callService(
        {kAppTarget, "kib.v2.user.update", nlohmann::json::array({changes.value_or(nullptr)}),
         "Update user failed with error:%@"},
        P::success, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::updateUser(const std::shared_ptr<KibUser>& user,
                                                 Completion<std::string> completion,
                                                 ErrorBlock error) {
    // Calls the same service as updateUserInfo, but with the record built from the whole model
    // instead of chosen fields.
    return callService(
        {kAppTarget, "kib.v2.user.update", nlohmann::json::array({P::dictionaryOf(user)}),
         "Update user failed with error:%@"},
        P::success, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::registDeviceWithCompletionBlock(
    Completion<std::string> completion, ErrorBlock error) {
    return callService(
        {kHTTPEngineUserTimelineTarget, "upns.device.regist",
         P::withUser({channelIdOrEmpty(), kDeviceType}), "Regist device failed with error:%@"},
        P::success, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::DeregistDeviceWithCompletionBlock(
    Completion<std::string> completion, ErrorBlock error) {
    // Sends no device type, unlike registration. The user and channel id are taken from the
    // session now, so on signing out this must be called before they are cleared.
    return callService({kHTTPEngineUserTimelineTarget, "upns.device.deregist",
                        P::withUser({channelIdOrEmpty()}), "Deregist device failed with error:%@"},
                       P::success, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::editPassword(const std::optional<std::string>& password,
                                                   Completion<Payload> completion,
                                                   ErrorBlock error) {
    // There is no user argument: the password is set for whoever is signed in.
    return callService({kAppTarget, "kib.v2.user.resetpassword",
                        P::withUser({P::textOrEmpty(password)}), "", KibServiceCall::Log::None},
                       P::asItStands, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::getUserDetailWithPassport(
    const std::string& passport, Completion<nlohmann::json> completion, ErrorBlock error) {
    // The passport comes from an incoming link: escaped as one path segment ("/" and dots
    // included), it cannot point the request at another path of the site.
    const std::string segment = platform::URLEscaping::escape(
        passport, platform::PercentEscapeSet::legacyReservedEscaped().escaping("."));
    const std::string url = platform::Settings::shared().string("community.address") +
                            "/kib/operation/user/passportgrab" + "/" + segment + "/";
    // Both callbacks are captured by copy, since error is needed in the reply handler as well as
    // the failure handler; moving it into one would leave the other empty.
    return engine_->requestWithUrl(
        url, std::nullopt, "GET",
        [completion, error](const Request&, const nlohmann::json& reply) {
            if (!completion) return;
            if (reply.is_object()) {
                completion(reply);
            } else if (error) {
                OrvRequestError notAUser;
                notAUser.setMessage(kPassportFailureMessage);
                error(notAUser);
            }
        },
        [error](const Request&, const OrvRequestError& why) {
            if (!error) return;
            // The error arrives as const, so a copy is changed: the message is replaced and the
            // rest of the original error is kept.
            OrvRequestError failed = why;
            failed.setMessage(kPassportFailureMessage);
            error(failed);
        });
}

KibHTTPEngine::Request KibHTTPEngine::updateUserIconWithPath(const std::string& path,
                                                             Completion<nlohmann::json> completion,
                                                             ErrorBlock error) {
    // The whole file is read into memory before anything is sent, so a bad path is reported
    // through reportLater without a request being started.
    auto bytes = platform::FileManager::readFile(path);
    if (!bytes) {
        OrvRequestError unreadable;
        unreadable.setMessageCode(bytes.error.value());
        unreadable.setMessage(bytes.error.message());
        return reportLater(std::move(error), std::move(unreadable));
    }
    // A path ending in a slash has an empty last component, and the part then goes under the name
    // "file".
    std::string name = std::filesystem::path(path).filename().string();
    if (name.empty()) name = "file";
    const std::string url =
        platform::Settings::shared().string("homeSite.address") + "/api/blog/api_update_avatar.php";
    platform::net::HTTPParameters fields{{"uid", P::currentUserId()}};
    // The type is worked out from path, not from name, which has already been moved from by the
    // time imageTypeOf runs.
    OrvHTTPEngine::FilePart picture{std::move(*bytes.value), "pic", std::move(name),
                                    imageTypeOf(path)};
    // The reply is passed on unread, so a refusal that the site writes into its reply body reaches
    // the completion, not the error callback.
    return engine_->requestWithUrl(
        url, fields, std::move(picture),
        [completion = std::move(completion)](const Request&, const nlohmann::json& reply) {
            if (completion) completion(reply);
        },
        [error = std::move(error)](const Request&, const OrvRequestError& why) {
            if (error) error(why);
        });
}
