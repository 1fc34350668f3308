#pragma once

#include <openssl/types.h>

#include <mutex>
#include <string>
#include <vector>

namespace platform::net {

// The system's trusted authorities for the process. Where the system keeps them as a folder of
// certificates named by their subject's hash (as the HTTP library was built to look), a store
// is pointed at that folder and reads only the authority a chain asks for, when it asks: parsing
// the whole bundle costs tens of milliseconds, and a connection to a server whose authority the
// client was given outright never needs it. Without such a folder the bundle is read once and
// its certificates added to each store.
class SystemTrust {
  public:
    static const SystemTrust& shared();
    // Where the system bundle lives, as the HTTP library was built to look.
    static std::string bundlePath();
    // The folder of hashed certificates the HTTP library was built to look in; empty when none.
    static std::string folderPath();

    void addTo(X509_STORE* store) const;

    SystemTrust(const SystemTrust&) = delete;
    SystemTrust& operator=(const SystemTrust&) = delete;

  private:
    SystemTrust();
    ~SystemTrust();
    const std::vector<X509*>& bundleCertificates() const;

    std::string folder_;
    mutable std::once_flag bundleRead_;
    mutable std::vector<X509*> certificates_;
};

}  // namespace platform::net
