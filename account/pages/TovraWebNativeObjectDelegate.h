#pragma once

#include <optional>
#include <string>

// What a login page's controller answers for the script object "JSKitOnClient". Every
// operation is optional: the base answers none, which is how a controller says it does not
// implement it (the object then gives the page its default). Arguments are the page's texts;
// none when the page passed something other than text. Operations without a result answer
// any text when they are implemented.
class TovraWebNativeObjectDelegate {
  public:
    using Text = std::optional<std::string>;
    virtual ~TovraWebNativeObjectDelegate() = default;

    virtual Text getClientInitData() { return std::nullopt; }
    virtual Text isNetworkAvailable(const Text&) { return std::nullopt; }
    virtual Text redirectJs(const Text&) { return std::nullopt; }
    virtual Text gatewayLogin() { return std::nullopt; }
    virtual Text autoLoginSuccess() { return std::nullopt; }
    virtual Text loginSuccess(const Text&) { return std::nullopt; }
    virtual Text methodWithJsonPara(const Text&) { return std::nullopt; }
    virtual Text basicLoginCallBack(const Text&) { return std::nullopt; }
    virtual Text loginWay(const Text&) { return std::nullopt; }
    virtual Text verifyMobile(const Text&) { return std::nullopt; }
    virtual Text getDeviceData() { return std::nullopt; }
    virtual Text getAccessCodeData() { return std::nullopt; }
    virtual Text preGetMobile(const Text&) { return std::nullopt; }
    virtual Text encryptParams(const Text&) { return std::nullopt; }
    virtual Text decryptResult(const Text&) { return std::nullopt; }
    virtual Text getCurrTimeStamp() { return std::nullopt; }
    virtual Text delAccessCodeData() { return std::nullopt; }
    virtual Text getUserGUID() { return std::nullopt; }
};
