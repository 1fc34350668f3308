#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include "platform/foundation/ProgramTree.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "account/LoginConfigMode.h"
#include "account/Tovra.h"
#include "account/TovraLoginService.h"
#include "app/session/login/OrvLoginViewController.h"
#include "app/support/GatewayFixture.h"
#include "demo/core/Site.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/PropertyValueJson.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Window.h"

namespace login::test {

// A request as a site saw it.
struct Seen {
    std::string method;
    std::string path;
    std::multimap<std::string, std::string> params;  // query and form fields
    std::string body;
    std::string cookie;

    // A missing name gives an empty string, the same as a field sent empty. When a name was sent
    // more than once, which of its values comes back is not specified.
    std::string param(const std::string& name) const {
        auto it = params.find(name);
        return it == params.end() ? "" : it->second;
    }
};

// A loopback site whose answers the test writes as handlers (path → handler, for GET and POST),
// recording every request. Handlers run on the server's threads, so they only read what the
// test fixed before the request.
class ScriptedSite final : public demo::Site {
  public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    ScriptedSite(std::string name, std::string host, bool secure)
        : name_(std::move(name)), host_(std::move(host)), secure_(secure) {}

    std::string_view name() const override { return name_; }
    std::string_view host() const override { return host_; }
    bool secure() const override { return secure_; }
    // One catch-all is registered for GET and POST, and the path is looked up when a request
    // arrives. A test can therefore add or replace a handler while the server is running.
    void route(httplib::Server& server) override {
        auto dispatch = [this](const httplib::Request& req, httplib::Response& res) {
            // The handler is copied out under the lock and called after the lock is released.
            // Called inside, it would hold up the other requests, and a handler that used on() or
            // requests() would lock the same non-recursive mutex twice.
            Handler handler;
            {
                std::lock_guard lock(mutex_);
                Seen seen{req.method, req.path, {}, req.body, req.get_header_value("Cookie")};
                for (const auto& [k, v] : req.params) seen.params.emplace(k, v);
                // Recorded before the handler is looked up, so a request that ends in a 404 is
                // seen by the tests too.
                seen_.push_back(std::move(seen));
                // The match is exact and leaves the query out: a request for
                // /cas/login?domain=velmar is found under /cas/login.
                auto it = handlers_.find(req.path);
                if (it != handlers_.end()) handler = it->second;
            }
            if (handler) {
                handler(req, res);
            } else {
                res.status = 404;
            }
        };
        server.Get(".*", dispatch);
        server.Post(".*", dispatch);
    }

    // A second handler for the same path replaces the first. Requests already being answered keep
    // the copy they took.
    void on(const std::string& path, Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_[path] = std::move(handler);
    }
    // Returns a copy made under the lock, so a test can walk through it while the server goes on
    // recording.
    std::vector<Seen> requests() {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    std::vector<Seen> requestsTo(const std::string& path) {
        std::vector<Seen> out;
        for (auto& seen : requests()) {
            if (seen.path == path) out.push_back(seen);
        }
        return out;
    }
    // Forgets the recorded requests but keeps the handlers. Tests call it to count only what
    // follows.
    void clear() {
        std::lock_guard lock(mutex_);
        seen_.clear();
    }

  private:
    std::string name_;
    std::string host_;
    bool secure_;
    // Guards handlers_ and seen_, which the test and the server threads both touch. The other
    // fields are set in the constructor and not changed afterwards.
    std::mutex mutex_;
    std::map<std::string, Handler> handlers_;
    std::vector<Seen> seen_;
};

// Told of every completed sign-on.
class Listener : public OrvLoginViewControllerDelegate {
  public:
    struct Login {
        std::string userId, userName;
        // No value means that the page reported no password, which the tests tell apart from an
        // empty one.
        std::optional<std::string> password;
    };
    void loginViewController(OrvLoginViewController&, const std::string& userId,
                             const std::string& userName,
                             const std::optional<std::string>& password) override {
        logins.push_back({userId, userName, password});
    }
    std::vector<Login> logins;
};

// The account module's login pages, played by the test: each login is held until the test
// answers it.
class FakeLoginService : public TovraLoginService {
  public:
    // Keeps the callbacks of the latest login only: a second call before an answer replaces those
    // of the first, while configs holds the configuration of both.
    void login(const LoginConfigMode& config, const std::shared_ptr<platform::ViewController>&,
               Success success, Failure failure) override {
        configs.push_back(config);
        pendingSuccess = std::move(success);
        pendingFailure = std::move(failure);
    }
    void succeed(const nlohmann::ordered_json& result) {
        // The callback is taken out and the field cleared before the call. If the callback starts
        // another login, the callbacks stored by that login are not wiped afterwards, and a second
        // succeed() without a new login does nothing.
        auto call = std::move(pendingSuccess);
        pendingSuccess = nullptr;
        if (call) call(result);
    }
    void fail(const TovraError& error) {
        auto call = std::move(pendingFailure);
        pendingFailure = nullptr;
        if (call) call(error);
    }
    std::vector<LoginConfigMode> configs;
    Success pendingSuccess;
    Failure pendingFailure;
};

// A login page made as the application delegate makes it, over the demo, with the keys the
// demo's sign-on and account services share with the app; the account module's login pages
// are played by the test.
class SignOnPageTest : public gateway::test::GatewayFixture {
  protected:
    static constexpr const char* kCaptcha =
        "cHVQUYK9SYZX1chExu+G/6lDS79QiKvOvAcPFoduZkH20LQ+6spMgHT7VaR5";
    static constexpr const char* kSignOnKey = "Vr8kQ2mXz5Lp9Tb3";
    static constexpr const char* kClientKey = "4827163950";
    static constexpr const char* kAesIV = "2718281828459045";

    // configure() has to come last, because the override in LoginPageFixture reads the addresses
    // of the sites, whose pointers are null until addSites() has run.
    void SetUp() override {
        GatewayFixture::SetUp();
        startDemo();
        configure();
    }
    void TearDown() override {
        // The fixture lets go of the window, and with it the page, while the environment of the
        // base fixture is still in place.
        window.reset();
        GatewayFixture::TearDown();
    }

    // The settings a start finds (again after restart()).
    virtual void configure() {
        auto& settings = platform::Settings::shared();
        settings.set("sso.domain", "velmar");
        settings.set("sso.captcha", kCaptcha);
        settings.set("account.clientKey", kClientKey);
        settings.set("account.clientSecret", "6qLetsPGipdLFrLkB127iEtBUVhsoE41");
        settings.set("account.signOnKey", kSignOnKey);
        settings.set("cipher.aesIV", kAesIV);
        // A fresh service is made with each call, so after restartApp() its configs start empty.
        // The fixture keeps its own pointer to let the test answer a pending login.
        service = std::make_shared<FakeLoginService>();
        Tovra::setLoginService(service);
    }
    // The window goes first, so the old page is not held across the restart, and the settings are
    // written again before a new page is made. The listener stays the same: logins from before the
    // restart remain in it until the test clears them.
    void restartApp() {
        window.reset();
        restart();
        configure();
    }

    // The logout flag, the addresses and the delegate are set before the page is shown. A page
    // that signs on by itself can finish while show() is still settling, and without a delegate by
    // then the listener would miss it.
    template <class Page = OrvLoginViewController>
    std::shared_ptr<Page> startPageWith(const std::string& loginUrl, const std::string& loadingUrl,
                                        bool logout) {
        auto page = platform::make<Page>();
        if (logout) page->setIsLogout(true);
        page->setLoginUrl_loadingUrl(loginUrl, loadingUrl);
        page->setDelegate(platform::WeakRef<OrvLoginViewControllerDelegate>(listener));
        show(page);
        return page;
    }
    // Returns only after settleAll(), so a test can check the page or the listener straight after
    // starting.
    void show(const std::shared_ptr<platform::ViewController>& page) {
        window = std::make_shared<platform::Window>();
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        settleAll();
    }
    // The main run loop runs between the two settles so that delayed work can fall due; the second
    // settle then follows up what that work started.
    void settleAll() {
        settle();
        platform::RunLoop::main().runFor(1.0);
        settle();
    }

    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
    std::shared_ptr<FakeLoginService> service;
    std::shared_ptr<platform::Window> window;
    platform::Driver driver;
};

// The sign-on site (HTTPS, its login form with the fields "uname" and "pwd", the demo users'
// passwords checked, the ticket sent on to the service), the session site whose loading address
// sets the three sign-on cookies for a ticket, and the account service's token refresh (HTTPS),
// each on its own loopback host, their addresses in the settings.
class LoginPageFixture : public SignOnPageTest {
  protected:
    // The server takes ownership of the sites, and the fixture keeps plain pointers to them, which
    // are good only as long as the server lives. The casts are to references, so a site of another
    // type would throw instead of leaving a null pointer.
    void addSites(demo::DemoServer& server) override {
        sso = &dynamic_cast<ScriptedSite&>(
            server.addSite(std::make_unique<ScriptedSite>("testsso", "127.0.0.20", true)));
        session = &dynamic_cast<ScriptedSite&>(
            server.addSite(std::make_unique<ScriptedSite>("testsession", "127.0.0.21", false)));
        // No route is set up for this site here. It answers 404 to everything until a test adds a
        // handler with on().
        account = &dynamic_cast<ScriptedSite&>(
            server.addSite(std::make_unique<ScriptedSite>("testaccount", "127.0.0.22", true)));
        routeSignOn();
        routeSession();
    }

    // The test's own sites over the demo's.
    void configure() override {
        // The base settings are written first, so that the values below win where both set the
        // same key.
        SignOnPageTest::configure();
        auto& settings = platform::Settings::shared();
        settings.set("net.trustedCAFile", platform::ProgramTree::path("/build/demo-ca/ca.pem"));
        settings.set("sso.address", sso->address());
        settings.set("gateway.address", session->address());
        // Names under .example are reserved and belong to no real host. The tests that follow
        // links to this address and the next one rely on the page stepping in before anything is
        // loaded.
        settings.set("portal.address", "http://portal.example");
        settings.set("account.openPlatformAddress", "http://open.example");
        settings.set("account.oauthAddress", account->address() + "/api/oauth2");
        settings.set("cipher.passportKey", "Pq4wN7zL");
    }

    // The paths here and in loadingUrl() must stay equal to those registered in routeSignOn() and
    // routeSession(), or the sites answer 404.
    std::string loginUrl() const { return sso->address() + "/cas/login"; }
    std::string loadingUrl() const { return session->address() + "/external-session/60001"; }

    // A page made as the application delegate makes it, shown as the window's root.
    template <class Page = OrvLoginViewController>
    std::shared_ptr<Page> startPage(bool logout = false) {
        return startPageWith<Page>(loginUrl(), loadingUrl(), logout);
    }

    // Gives an empty string when the page has no web view yet or the web view has no request, so a
    // comparison fails instead of crashing.
    static std::string shownUrl(OrvLoginViewController& page) {
        auto webView = page.loginWebView();
        auto request = webView ? webView->request() : std::nullopt;
        return request ? request->URL : "";
    }
    // The id is put into the script as it is, so it must be a plain identifier without quotes. The
    // page must already have its web view.
    static std::string field(OrvLoginViewController& page, const std::string& id) {
        return page.loginWebView()->stringByEvaluatingJavaScriptFromString(
            "document.getElementById('" + id + "').value");
    }
    static std::optional<std::string> rememberedPassword() {
        return platform::Keychain::standard().item(OrvLoginViewController::kPreLoginUserPSWItem,
                                                   "");
    }
    // Puts the name in the user defaults and the password in the keychain, under the keys the page
    // itself uses. Call it before starting the page that should find them.
    void remember(const std::string& name, const std::string& password) {
        platform::UserDefaults::standard().setString(name,
                                                     OrvLoginViewController::kPreLoginUserNameKey);
        platform::Keychain::standard().setItem(OrvLoginViewController::kPreLoginUserPSWItem, "",
                                               password);
    }
    // True when no value of the user-defaults store holds the text.
    static bool defaultsFreeOf(const std::string& text) {
        for (const auto& [key, value] :
             platform::UserDefaults::standard().dictionaryRepresentation()) {
            // Keys are searched as well as values.
            if (key.find(text) != std::string::npos) return false;
            // Dumping to JSON also reaches text nested in arrays and dictionaries. The search text
            // should hold no character that JSON escapes: a quote, for example, appears in the
            // dump with a backslash before it.
            const auto json = platform::PropertyValueJson::toJson(value).dump();
            if (json.find(text) != std::string::npos) return false;
        }
        return true;
    }

    ScriptedSite* sso = nullptr;
    ScriptedSite* session = nullptr;
    ScriptedSite* account = nullptr;

  private:
    // The ids and the names of the fields differ on purpose of use: scripts and the driver find
    // "uname" and "pwd", while the post carries "username" and "password". The links lead to the
    // operator's, the portal's and the password reset addresses that the navigation rules look
    // for.
    static std::string formPage(const std::string& action, const std::string& note) {
        return "<html><head><title>统一身份认证</title></head><body><p>" + note +
               "</p><form id=\"ssoLoginForm\" name=\"ssoLoginForm\" method=\"post\" action=\"" +
               action +
               "\"><input type=\"text\" id=\"uname\" name=\"username\">"
               "<input type=\"password\" id=\"pwd\" name=\"password\">"
               "<input type=\"submit\" value=\"登录\"></form>"
               "<a href=\"http://open.example/login\">本机号码登录</a>"
               "<a href=\"http://portal.example/\">门户首页</a>"
               "<a href=\"/cas/weakpasswordreset\">修改密码</a></body></html>";
    }

    // The demo users' names, ids and passwords.
    static std::optional<std::string> userIdFor(const std::string& name,
                                                const std::string& password) {
        if (name == "zhangwei" && password == "demo-pass-1") return "10001";
        if (name == "lina" && password == "demo-pass-2") return "10002";
        return std::nullopt;
    }

    void routeSignOn() {
        sso->on("/cas/login", [](const httplib::Request& req, httplib::Response& res) {
            // The target includes the query, so the form posts back to the address it was loaded
            // from. That is how "service" is still there when the POST is handled.
            const std::string action = req.target;
            if (req.method == "GET") {
                res.set_content(formPage(action, ""), "text/html; charset=utf-8");
                return;
            }
            auto id = userIdFor(req.get_param_value("username"), req.get_param_value("password"));
            // A refusal is an ordinary 200 answer with the form and a note, so the page cannot
            // tell it by the status.
            if (!id) {
                res.set_content(formPage(action, "用户名或密码错误"), "text/html; charset=utf-8");
                return;
            }
            res.status = 302;
            // For zhangwei and a service address S this gives S?ticket=ST-10001-zhangwei. The
            // service address must have no query of its own, as the ticket is added with a
            // question mark.
            res.set_header("Location", req.get_param_value("service") + "?ticket=ST-" + *id + "-" +
                                           req.get_param_value("username"));
        });
        sso->on("/cas/weakpasswordreset", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html><body>reset</body></html>", "text/html");
        });
        // The signed mobile-network sign-on: taken as valid here; the tests decrypt the sign.
        sso->on("/cas/vantrell/free/sync/login", [](const httplib::Request& req,
                                                    httplib::Response& res) {
            res.status = 302;
            // The ticket is lina's whatever the request carries, so a test that comes through here
            // expects the user id 10002.
            res.set_header("Location", req.get_param_value("service") + "?ticket=ST-10002-lina");
        });
    }

    void routeSession() {
        session->on("/external-session/60001", [](const httplib::Request& req,
                                                  httplib::Response& res) {
            const std::string ticket = req.get_param_value("ticket");
            // A request without a ticket gets the same 200 page but no cookies, which is how the
            // session site answers someone who is not signed on.
            if (ticket.rfind("ST-", 0) == 0) {
                // The search starts at 3 to skip the dash of "ST-" itself. In ST-10001-zhangwei
                // the next dash is at 8, so the id is the five characters from 3, "10001", and the
                // name is what follows from 9, "zhangwei".
                const auto dash = ticket.find('-', 3);
                res.set_header("Set-Cookie",
                               "remoteuserid=" + ticket.substr(3, dash - 3) + "; Path=/");
                // set_header adds to the headers instead of replacing one of the same name, so the
                // three cookies go out as three Set-Cookie headers.
                res.set_header("Set-Cookie", "remoteuser=" + ticket.substr(dash + 1) + "; Path=/");
                res.set_header("Set-Cookie",
                               "session_key=sk-" + ticket.substr(3, dash - 3) + "; Path=/");
            }
            res.set_content("<html><head><title>会话</title></head><body>ok</body></html>",
                            "text/html; charset=utf-8");
        });
        // Another site's page with a form of the same field ids.
        session->on("/other/form.html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(
                "<html><body><form id=\"f\" method=\"post\" action=\"/other/form.html\">"
                "<input id=\"uname\" name=\"u\"><input id=\"pwd\" name=\"p\" type=\"password\">"
                "</form></body></html>",
                "text/html");
        });
    }
};

}  // namespace login::test
