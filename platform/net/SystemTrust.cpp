#include "platform/net/SystemTrust.h"

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <cstdio>

namespace platform::net {

const SystemTrust& SystemTrust::shared() {
    static const SystemTrust* trust =
        new SystemTrust();  // never destroyed: handshakes may run late
    return *trust;
}

std::string SystemTrust::bundlePath() {
    std::string path = "/etc/ssl/certs/ca-certificates.crt";
    if (CURL* easy = curl_easy_init()) {
        char* info = nullptr;
        if (curl_easy_getinfo(easy, CURLINFO_CAINFO, &info) == CURLE_OK && info) path = info;
        curl_easy_cleanup(easy);
    }
    return path;
}

SystemTrust::SystemTrust() {
    std::FILE* file = std::fopen(bundlePath().c_str(), "rb");
    if (!file) return;
    while (X509* certificate = PEM_read_X509(file, nullptr, nullptr, nullptr))
        certificates_.push_back(certificate);
    std::fclose(file);
}

SystemTrust::~SystemTrust() {
    for (X509* certificate : certificates_) X509_free(certificate);
}

void SystemTrust::addTo(X509_STORE* store) const {
    if (!store) return;
    for (X509* certificate : certificates_) X509_STORE_add_cert(store, certificate);
}

}  // namespace platform::net
