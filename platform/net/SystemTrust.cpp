/*
 * Supplies OpenSSL stores with the system's trusted authorities, through a folder lookup or a
 * parsed bundle. The constructor settles once whether a usable folder exists. addTo() follows that
 * choice and turns to the bundle when there is no folder or OpenSSL refuses it. The parsed
 * certificates are kept and shared by the stores that need them.
 */
#include "platform/net/SystemTrust.h"

#include <curl/curl.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <cstdio>
#include <filesystem>

namespace platform::net {

namespace {

// What the HTTP library was built to read for one of its trust settings; `fallback` without it.
std::string curlTrustSetting(CURLINFO which, const char* fallback) {
    std::string value = fallback;
    if (CURL* easy = curl_easy_init()) {
        char* info = nullptr;
        // The text belongs to libcurl, so it is copied before the handle is cleaned up.
        if (curl_easy_getinfo(easy, which, &info) == CURLE_OK && info) value = info;
        curl_easy_cleanup(easy);
    }
    return value;
}

// A folder OpenSSL can look authorities up in: at least one "<hash>.0" name in it.
bool holdsHashedCertificates(const std::string& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const auto name = entry.path().filename().string();
        // Eight hash characters and ".0" make ten: "1a2b3c4d.0" counts, "ca.pem" does not.
        if (name.size() == 10 && name.ends_with(".0")) return true;
    }
    return false;
}

}  // namespace

const SystemTrust& SystemTrust::shared() {
    static const SystemTrust* trust =
        new SystemTrust();  // never destroyed: handshakes may run late
    return *trust;
}

std::string SystemTrust::bundlePath() {
    return curlTrustSetting(CURLINFO_CAINFO, "/etc/ssl/certs/ca-certificates.crt");
}

std::string SystemTrust::folderPath() {
    return curlTrustSetting(CURLINFO_CAPATH, "");
}

SystemTrust::SystemTrust() {
    if (auto folder = folderPath(); !folder.empty() && holdsHashedCertificates(folder))
        folder_ = std::move(folder);
}

SystemTrust::~SystemTrust() {
    for (X509* certificate : certificates_) X509_free(certificate);
}

const std::vector<X509*>& SystemTrust::bundleCertificates() const {
    // A bundle that cannot be opened also counts as read: the list stays empty and later calls do
    // not try again.
    std::call_once(bundleRead_, [this] {
        std::FILE* file = std::fopen(bundlePath().c_str(), "rb");
        if (!file) return;
        while (X509* certificate = PEM_read_X509(file, nullptr, nullptr, nullptr))
            certificates_.push_back(certificate);
        std::fclose(file);
    });
    return certificates_;
}

void SystemTrust::addTo(X509_STORE* store) const {
    if (!store) return;
    if (!folder_.empty() && X509_STORE_load_path(store, folder_.c_str()) == 1) return;
    // The store takes its own reference, so the one held in certificates_ still belongs to this
    // object.
    for (X509* certificate : bundleCertificates()) X509_STORE_add_cert(store, certificate);
}

}  // namespace platform::net
