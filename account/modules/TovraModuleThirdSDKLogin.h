#pragma once

#include <string>

#include "account/chain/TovraChainCallbacks.h"

// The check of a WeChat, QQ or Weibo sign-in that the host made itself, and the binding of such
// an outside account to a mobile number confirmed by an SMS code. Each sends one request from a
// background queue; exactly one callback follows on the main loop, and a response log follows
// every answer.
class TovraModuleThirdSDKLogin {
  public:
    using Completion = TovraChainCallbacks::Success;
    using Fail = TovraChainCallbacks::Failure;

    static void weChatTokenVerify(const std::string& token, const std::string& openId,
                                  const std::string& appId, Completion completion, Fail fail);
    static void weChatCodeVerify(const std::string& code, const std::string& appId,
                                 Completion completion, Fail fail);
    static void weChatBindAcc(const std::string& token, const std::string& openId,
                              const std::string& appId, const std::string& mobile,
                              const std::string& dynamicCheck, Completion completion, Fail fail);
    static void qqTokenVerify(const std::string& token, Completion completion, Fail fail);
    static void qqBindAcc(const std::string& token, const std::string& mobile,
                          const std::string& dynamicCheck, Completion completion, Fail fail);
    static void weiboTokenVerify(const std::string& token, Completion completion, Fail fail);
    static void weiboBindAcc(const std::string& token, const std::string& mobile,
                             const std::string& dynamicCheck, Completion completion, Fail fail);
};
