#pragma once

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace demo {

struct DemoContext;

// The gateway's session arrival "/external-session/<appId>": a sign-on ticket, redeemed once,
// leaves the cookies "remoteuserid", "remoteuser" and "session_key" (a fresh session key the
// gateway accepts); without a good ticket the page sets no cookie.
class SessionArrival {
  public:
    static void answer(DemoContext& context, const httplib::Request& req, httplib::Response& res);
};

}  // namespace demo
