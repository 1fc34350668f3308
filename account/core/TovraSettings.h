#pragma once

#include <string>
#include <vector>

// The account module's settings ("account." keys of the build's settings): its hosts, the
// built-in gateway address and the public keys of the account service. No secret lives here.
class TovraSettings {
  public:
    // The account service's own web hosts (open API, static pages, web): trusted page hosts
    // without a domain record, and the hosts whose cookies and cached answers are the module's.
    static std::vector<std::string> ownWebHosts();
    // The get-mobile hosts trusted while no domain record is stored.
    static std::vector<std::string> defaultGetMobileHosts();
    // The built-in gateway address (plain HTTP, path "/openapi/gateway/pe.do").
    static std::string gatewayAddress();
    // Base addresses ("https://host[:port]") of the account service's open API and of its
    // resource-update host.
    static std::string openApiAddress();
    static std::string resourceUpdateAddress();
    // The service's static-page host (its error page) and web host, as "https://host".
    static std::string staticPageAddress();
    static std::string webAddress();
    // "loginToken", "requestKey" or "pagePackage".
    static std::string publicKey(const std::string& name);

  private:
    static std::vector<std::string> list(const std::string& key);
};
