#pragma once

#include <openssl/types.h>

#include <string>
#include <vector>

namespace platform::net {

// The system's trusted authorities, read once for the process. A client that trusts extra
// authorities hands the library only those and adds these to each connection's store, rather
// than having the whole system bundle parsed again on every handshake.
class SystemTrust {
  public:
    static const SystemTrust& shared();
    // Where the system bundle lives, as the HTTP library was built to look.
    static std::string bundlePath();

    void addTo(X509_STORE* store) const;
    std::size_t count() const { return certificates_.size(); }

    SystemTrust(const SystemTrust&) = delete;
    SystemTrust& operator=(const SystemTrust&) = delete;

  private:
    SystemTrust();
    ~SystemTrust();

    std::vector<X509*> certificates_;
};

}  // namespace platform::net
