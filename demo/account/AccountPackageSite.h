#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "demo/core/DemoContext.h"
#include "demo/core/Site.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace demo {

class AccountSite;

// The account service's resource-update host, over HTTPS:
//   POST /openapi/gbcs/new/updateResource.do?<"ru" parameter text>  is there a newer package?
//   GET  /packages/NAME.zip                                          the package's zip
// "account package none" (the start) answers -9999, nothing newer. "account package VERSION"
// offers the built-in pages as a real zip under that version, with the zip's MD5 and an
// md5values.txt signed with the demo's package key (data/account/keys/pagePackage.pem) and a
// logo of its own. "account package broken KIND" offers a package that must not be switched
// to: md5 (a page differs from its list), zipmd5 (the announced MD5 is not the zip's),
// truncated (the download ends early), slip, absolute, link (hostile entry names), damaged (a
// corrupted entry), nolist (no md5values.txt), version (a version code that is a path).
// Update requests join the account service's calls ("account calls").
class AccountPackageSite final : public Site {
  public:
    static constexpr const char* kPath = "/openapi/gbcs/new/updateResource.do";
    static constexpr const char* kDemoLogo = "demo package logo";

    AccountPackageSite(DemoContext& context, AccountSite& account)
        : context_(context), account_(account) {}

    std::string_view name() const override { return "accountPackage"; }
    std::string_view host() const override { return "127.0.0.18"; }
    bool secure() const override { return true; }
    std::vector<AddressWithPath> addressesWithPath() const override {
        return {{"account.resourceUpdateAddress", ""}};
    }
    void route(httplib::Server& server) override;
    std::optional<ControlResult> command(const std::vector<std::string>& words) override;
    std::string commandHelp() const override;

    // Nothing (none), or the version offered; `broken` names the fault.
    void offerNothing();
    bool offer(const std::string& version, const std::string& broken = "");
    std::size_t downloads() const;
    static const std::vector<std::string>& brokenKinds();

  private:
    struct Package {
        std::string version;
        std::string broken;
        std::string zip;
        std::string md5;  // what the answer announces (lower-case hex)
    };
    void update(const httplib::Request& req, httplib::Response& res);
    void download(const httplib::Request& req, httplib::Response& res);
    std::optional<Package> build(const std::string& version, const std::string& broken) const;
    std::string sign(const std::string& text) const;

    DemoContext& context_;
    AccountSite& account_;
    mutable std::mutex mutex_;
    std::optional<Package> package_;
    std::size_t downloads_ = 0;
};

}  // namespace demo
