/*
 * Gives web tests a loopback HTTP site and a main run loop on a virtual clock. The site's handlers
 * log each request on server threads, and tests read copies of that log, so one mutex guards it
 * together with the flag that releases the slow page. A derived fixture calls the base SetUp()
 * first and the base TearDown() last, because the base prepares the shared state and finally
 * drains the loop and resets it.
 */
#pragma once

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/net/LoopbackServer.h"
#include "platform/web/WebPageLoader.h"

namespace platform::testing {

// A sign-in site on loopback: a form page that sets a cookie, a form post that answers with a
// redirect and a second cookie, a home page, and a page that answers only when released.
class WebSite {
  public:
    // One logged request. The path excludes the query, so "/home?from=login" is logged as "/home";
    // a header that was not sent is logged as an empty string.
    struct Seen {
        std::string path;
        std::string method;
        std::string body;
        std::string cookie;
        std::string custom;
    };

    // Routes are registered before the server starts, so no request can arrive ahead of its
    // handler. The handlers capture this, so the server must stop before the other members are
    // destroyed.
    WebSite() {
        auto& s = server.server();
        s.Get("/login", [this](const httplib::Request& req, httplib::Response& res) {
            note(req);
            res.set_header("Set-Cookie", "sid=S1; Path=/");
            res.set_content(kLoginPage, "text/html; charset=utf-8");
        });
        s.Post("/login", [this](const httplib::Request& req, httplib::Response& res) {
            note(req);
            res.status = 302;
            res.set_header("Set-Cookie", "session_key=K1; Path=/");
            res.set_header("Location", "/home?from=login");
        });
        s.Get("/home", [this](const httplib::Request& req, httplib::Response& res) {
            note(req);
            res.set_content(
                "<title>Home</title><p>Welcome</p><a href='/login'>Sign in again</a>"
                "<a href='/away' target='_blank'>Away</a>",
                "text/html");
        });
        s.Get("/away", [this](const httplib::Request& req, httplib::Response& res) {
            note(req);
            res.set_content("<title>Away</title>", "text/html");
        });
        s.Get("/plain", [this](const httplib::Request& req, httplib::Response& res) {
            note(req);
            res.set_content("just text", "text/plain");
        });
        s.Get("/missing", [this](const httplib::Request& req, httplib::Response& res) {
            note(req);
            res.status = 404;
            res.set_content("<title>Not here</title>", "text/html");
        });
        s.Get("/slow", [this](const httplib::Request& req, httplib::Response& res) {
            note(req);
            // Locked only after note(), which takes the same non-recursive mutex and would
            // deadlock otherwise. The wait gives the mutex up, so other requests can still be
            // logged, and the predicate covers a release that came before the request.
            std::unique_lock lock(mutex_);
            released_.wait(lock, [this] { return release_; });
            res.set_content("<title>Late</title>", "text/html");
        });
        s.Get("/applink", [this](const httplib::Request& req, httplib::Response& res) {
            note(req);
            res.status = 302;
            res.set_header("Location", "kib://home?id=3");
        });
        s.Get("/loop", [this](const httplib::Request& req, httplib::Response& res) {
            note(req);
            res.status = 302;
            // Redirects to itself without end, so it is up to the client to stop; each hop is
            // logged.
            res.set_header("Location", "/loop");
        });
        // Kept rather than asserted, since a fatal gtest assertion cannot be used in a
        // constructor; SetUp() checks it.
        started = server.start();
    }

    ~WebSite() {
        // Comes before stop(), because a /slow handler still waiting would never return.
        releaseSlow();
        server.stop();
    }

    void releaseSlow() {
        std::lock_guard lock(mutex_);
        // Never set back, so after the first release /slow answers at once.
        release_ = true;
        released_.notify_all();
    }

    std::string url(const std::string& path) const { return server.url(path); }
    // Returns a copy made under the lock, so callers can walk it while server threads add more.
    std::vector<Seen> seen() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        // Goes through seen() without locking here, as the mutex cannot be taken twice. An entry
        // reads like "GET /home".
        for (const auto& s : seen()) out.push_back(s.method + " " + s.path);
        return out;
    }

    static constexpr const char* kLoginPage = R"(<html><head><title>Sign in</title></head><body>
<p>Sign in to continue</p>
<form id="f" name="ssoLoginForm" action="/login" method="post">
<input id="uname" name="username" value="">
<input id="pwd" name="password" type="password">
<input type="hidden" name="lt" value="LT-7">
<input type="submit" name="go" value="Sign in">
</form><a href="/home">Skip</a></body></html>)";

    net::testing::LoopbackServer server;
    bool started = false;

  private:
    void note(const httplib::Request& req) {
        std::lock_guard lock(mutex_);
        seen_.push_back({req.path, req.method, req.body, req.get_header_value("Cookie"),
                         req.get_header_value("X-Custom")});
    }

    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
    std::vector<Seen> seen_;
};

// A fresh process state, the main loop on a virtual clock, and the site.
class WebTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SharedInstances::resetAll();
        RunLoop::main().setClock(clock);
        // A failure here returns only from this function; in a derived SetUp() the lines after the
        // base call still run, though gtest then skips the test body.
        ASSERT_TRUE(site.started);
    }
    void TearDown() override {
        // Released before the loop is drained, so a load still waiting on /slow can complete.
        site.releaseSlow();
        // A non-fatal check, so the reset below happens even if the loop does not become idle.
        EXPECT_TRUE(RunLoop::main().runUntilIdle(20));
        SharedInstances::resetAll();
    }
    // A failure marks the test as failed but returns only from settle(), so the caller carries on.
    void settle() { ASSERT_TRUE(RunLoop::main().runUntilIdle(20)); }

    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>(1.7e9);
    // gtest builds a new fixture object for each test, so every test has its own server and an
    // empty log.
    WebSite site;
};

}  // namespace platform::testing
