#pragma once

// A 1,024-bit RSA key made by the openssl command in a temporary folder, once per test binary,
// in the forms the ciphers import: PKCS#8 and SubjectPublicKeyInfo PEM, a self-signed DER
// certificate and a PKCS#12 file. The openssl command is also the independent peer that opens
// what the code seals and seals what the code opens.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace platform::crypto::test {

namespace fs = std::filesystem;

struct RsaTestKeys {
    fs::path dir;
    std::string privatePem;  // PKCS#8, "BEGIN PRIVATE KEY"
    std::string publicPem;   // SubjectPublicKeyInfo
    std::string publicBase64;
    std::string privateBase64;
    fs::path certificateDer;
    fs::path pkcs12;
    std::string pkcs12Password = "p12-test-pass";
    bool made = false;

    static const RsaTestKeys& shared() {
        static const RsaTestKeys keys = make();
        return keys;
    }

    static std::string readFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void writeFile(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The commands are built from the test's own folder names only.
    static bool run(const std::string& command) {
        return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
    }
    // The text between a PEM block's marker lines, on one line.
    static std::string base64Of(const std::string& pem) {
        std::istringstream lines(pem);
        std::string line, body;
        while (std::getline(lines, line)) {
            if (line.rfind("-----", 0) != 0) body += line;
        }
        return body;
    }

    // `openssl pkeyutl` with the private key on bytes, the output's bytes (empty on failure).
    std::string privateKeyUtility(const std::string& operation, const std::string& input) const {
        const auto in = dir / "in.bin", out = dir / "out.bin";
        writeFile(in, input);
        fs::remove(out);
        if (!run("openssl pkeyutl " + operation + " -inkey '" + (dir / "key.pem").string() +
                 "' -in '" + in.string() + "' -out '" + out.string() + "'"))
            return "";
        return readFile(out);
    }

  private:
    static RsaTestKeys make() {
        RsaTestKeys keys;
        keys.dir = fs::temp_directory_path() / ("kib-rsa-keys-" + std::to_string(::getpid()));
        fs::create_directories(keys.dir);
        const auto key = keys.dir / "key.pem", pub = keys.dir / "pub.pem",
                   certPem = keys.dir / "cert.pem";
        keys.certificateDer = keys.dir / "cert.der";
        keys.pkcs12 = keys.dir / "key.p12";
        const std::string q = "'";
        keys.made = run("openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:1024 -out " + q +
                        key.string() + q) &&
                    run("openssl pkey -in " + q + key.string() + q + " -pubout -out " + q +
                        pub.string() + q) &&
                    run("openssl req -new -x509 -key " + q + key.string() + q +
                        " -subj /CN=kib-test -days 2 -out " + q + certPem.string() + q) &&
                    run("openssl x509 -in " + q + certPem.string() + q + " -outform DER -out " + q +
                        keys.certificateDer.string() + q) &&
                    run("openssl pkcs12 -export -inkey " + q + key.string() + q + " -in " + q +
                        certPem.string() + q + " -out " + q + keys.pkcs12.string() + q +
                        " -passout pass:" + keys.pkcs12Password);
        keys.privatePem = readFile(key);
        keys.publicPem = readFile(pub);
        keys.publicBase64 = base64Of(keys.publicPem);
        keys.privateBase64 = base64Of(keys.privatePem);
        return keys;
    }
};

}  // namespace platform::crypto::test
