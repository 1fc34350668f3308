/*
 * Turns the words typed after "tovra" into one call on Tovra and reports what comes back as notes
 * on the session. tovra() splits the argument, then gives wechat, qq and weibo to outside() and
 * the rest to run(); both match the leading words together with an exact word count, so a wrong
 * count ends in the usage text. The result they return says only that the call was made. The
 * operation's own outcome arrives through the callbacks built by Call, which hold a plain pointer
 * to the session, so the session must outlive them.
 */
#include "host/HostTovraCommands.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "account/LoginConfigMode.h"
#include "account/Tovra.h"
#include "host/EmbeddedDemo.h"
#include "host/HostCommandTable.h"
#include "host/HostSession.h"
#include "platform/ui/Object.h"
#include "platform/ui/ViewController.h"

namespace host {

namespace {

using Result = HostCommandResult;
using Json = nlohmann::json;
using Words = std::vector<std::string>;

// Serves both as the error for an unmatched command and as the answer to "tovra help". It is kept
// by hand, so a change to the conditions in run() or outside() needs the same change here.
constexpr const char* kUsage =
    "usage: tovra mini · mypage|cookie TOKEN · qr UUID TOKEN · switch on|off TOKEN · "
    "status|devices|"
    "remove-all TOKEN · remove DEVICE TOKEN · wechat token TOKEN OPENID APPID · wechat code CODE "
    "APPID · wechat bind TOKEN OPENID APPID MOBILE CODE · qq|weibo token TOKEN · qq|weibo bind "
    "TOKEN MOBILE CODE";

// Keys whose values are credentials: only their names are printed.
bool secret(const std::string& key) {
    // Compares in lower case, so "accessToken" is caught by "token". The unsigned char parameter
    // matters because std::tolower is undefined for negative char values.
    std::string lower = key;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // "token" and "cookie" match anywhere in the key, but "data" only as the whole key:
    // "dataVersion" still shows its value.
    return lower.find("token") != std::string::npos || lower == "data" ||
           lower.find("cookie") != std::string::npos;
}

// For {"code":0,"token":"x"} this gives "success: code=0 token". Nested objects, arrays and nulls
// also show by name alone, and a result that is not an object gives plain "success".
std::string describe(const Json& result) {
    if (!result.is_object()) return "success";
    std::string text = "success:";
    for (const auto& [key, value] : result.items()) {
        text += " " + key;
        // A string is taken with get() because dump() would put quotes around it.
        if (!secret(key) && (value.is_string() || value.is_number() || value.is_boolean()))
            text += "=" + (value.is_string() ? value.get<std::string>() : value.dump());
    }
    return text;
}

// Labels the notes of one command. The callbacks copy the label and the session's address instead
// of capturing this, because a Call is a local of run() or outside() and may be gone when they
// run.
struct Call {
    HostSession& session;
    std::string name;
    Tovra::Success success() const {
        auto* self = &session;
        auto label = name;
        return [self, label](const Json& result) {
            self->addNote("[tovra] " + label + ": " + describe(result));
        };
    }
    Tovra::Failure failure() const {
        auto* self = &session;
        auto label = name;
        return [self, label](const TovraError& error) {
            self->addNote("[tovra] " + label + ": failure " + std::to_string(error.code) + " " +
                          error.msg);
        };
    }
};

// "@NAME" asks the demo for a fresh access token of that account.
std::optional<std::string> tokenOf(HostSession& session, const std::string& word,
                                   std::string& why) {
    // Only a leading "@" asks for a token; every other word, the empty one included, passes
    // through unchanged.
    if (word.empty() || word[0] != '@') return word;
    if (!session.demo()) {
        why = "no embedded demo runs: give the token itself";
        return std::nullopt;
    }
    // "@ann" becomes the demo command "account token ann". The reply's text is the token when ok
    // is set and the reason for the refusal otherwise.
    auto issued = session.demo()->command("account token " + word.substr(1));
    if (!issued.ok) {
        why = issued.text;
        return std::nullopt;
    }
    return issued.text;
}

std::shared_ptr<platform::ViewController> visible(HostSession& session) {
    return platform::sharedFrom(session.driver().visiblePage());
}

Result run(HostSession& session, const Words& w) {
    const auto n = w.size();
    Call call{session, n ? w[0] : ""};
    // Set only when tokenOf() returns nothing. A command of one word gets an empty token, not a
    // missing one, so that "mini" passes the check below. The token is resolved before the
    // operation is matched, so a refused "@NAME" is reported ahead of a wrong operation.
    std::string why;
    // The token is the last word.
    const auto token = n >= 2 ? tokenOf(session, w[n - 1], why) : std::optional<std::string>("");
    if (!token) return Result::failed(why);
    const auto& op = call.name;
    if (op == "mini" && n == 1) {
        auto config = LoginConfigMode::initDefaultConfig();
        config->setLoginWay("zm");
        Tovra::MINILogin(
            config, visible(session),
            [success = call.success()](const nlohmann::ordered_json& result) {
                // This callback receives an ordered_json, while describe() takes the plain json
                // type; writing it out and parsing it again converts between them, and the keys
                // then come in sorted order.
                success(Json::parse(result.dump()));
            },
            call.failure());
    } else if (op == "mypage" && n == 2) {
        Tovra::openMyPage(*token, visible(session), call.success(), call.failure());
    } else if (op == "cookie" && n == 2) {
        Tovra::getMyPageCookie(*token, call.success(), call.failure());
    } else if (op == "qr" && n == 3) {
        Tovra::loadUuid(w[1], *token, visible(session), call.success(), call.failure());
    } else if (op == "switch" && n == 3 && (w[1] == "on" || w[1] == "off")) {
        // The on/off test is part of the condition, so any other word falls through to the usage
        // text and is not taken as "off".
        Tovra::setDeviceSwitch(w[1] == "on", *token, call.success(), call.failure());
    } else if (op == "status" && n == 2) {
        Tovra::getDeviceSwitchStatus(*token, call.success(), call.failure());
    } else if (op == "devices" && n == 2) {
        Tovra::getUserDevicesInfo(*token, call.success(), call.failure());
    } else if (op == "remove" && n == 3) {
        Tovra::removeDeviceInfo(w[1], *token, call.success(), call.failure());
    } else if (op == "remove-all" && n == 2) {
        Tovra::removeDevicesInfo(*token, call.success(), call.failure());
    } else {
        return Result::failed(kUsage);
    }
    return Result::done();
}

// The outside accounts: their tokens are the outside service's, given as they are.
Result outside(HostSession& session, const Words& w) {
    // w must not be empty, since w[0] is read without a check; tovra() ensures that. The counts
    // include both leading words, so "wechat code CODE APPID" is four.
    const auto n = w.size();
    Call call{session, n >= 2 ? w[0] + " " + w[1] : w[0]};
    const auto kind = n >= 2 ? w[1] : "";
    if (w[0] == "wechat" && kind == "token" && n == 5) {
        Tovra::weChatTokenVerify(w[2], w[3], w[4], call.success(), call.failure());
    } else if (w[0] == "wechat" && kind == "code" && n == 4) {
        Tovra::weChatCodeVerify(w[2], w[3], call.success(), call.failure());
    } else if (w[0] == "wechat" && kind == "bind" && n == 7) {
        Tovra::weChatBindAcc(w[2], w[3], w[4], w[5], w[6], call.success(), call.failure());
    } else if (w[0] == "qq" && kind == "token" && n == 3) {
        Tovra::qqTokenVerify(w[2], call.success(), call.failure());
    } else if (w[0] == "qq" && kind == "bind" && n == 5) {
        Tovra::qqBindAcc(w[2], w[3], w[4], call.success(), call.failure());
    } else if (w[0] == "weibo" && kind == "token" && n == 3) {
        Tovra::weiboTokenVerify(w[2], call.success(), call.failure());
    } else if (w[0] == "weibo" && kind == "bind" && n == 5) {
        Tovra::weiboBindAcc(w[2], w[3], w[4], call.success(), call.failure());
    } else {
        return Result::failed(kUsage);
    }
    return Result::done();
}

Result tovra(HostSession& session, const std::string& argument) {
    const auto words = hostWords(argument);
    if (words.empty()) return Result::failed(kUsage);
    if (words[0] == "help") return Result::done(kUsage);
    if (words[0] == "wechat" || words[0] == "qq" || words[0] == "weibo")
        return outside(session, words);
    return run(session, words);
}

}  // namespace

void HostTovraCommands::addTo(HostCommandTable& table) {
    table.add({"tovra", "tovra OPERATION [ARGUMENTS]",
               "call one of the account module's operations as a host app would (tovra help)",
               tovra});
}

}  // namespace host
