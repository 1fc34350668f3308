/*
 * Builds a zip of the built-in pages on command, keeps it as the single package on offer and
 * serves it through an update query and a download. The update answer announces the version, the
 * signed MD5 and the address. Packages are built before the lock is taken, and both handlers
 * answer from a copy made under it, so a new offer does not disturb a response under way. Faults
 * go in while building, except the truncated one, which the download produces.
 */
#include "demo/account/AccountPackageSite.h"

#include <httplib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "demo/account/AccountSite.h"
#include "demo/account/AccountWireCodec.h"
#include "demo/core/DemoData.h"
#include "demo/core/RawQuery.h"
#include "platform/crypto/Crypto.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/foundation/ZipArchive.h"

namespace demo {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Entry = platform::ZipArchive::Entry;

constexpr const char* kAccountPackageSiteJson = "application/json; charset=utf-8";
constexpr const char* kLogo = "images/topIcon/topIcon-logo.png";
constexpr const char* kPackagesPath = "/packages/";

std::string md5Hex(const std::string& bytes) {
    return platform::crypto::hexLower(platform::crypto::md5(bytes));
}

// The built-in pages as zip entries, files only, in name order.
std::vector<Entry> builtInEntries() {
    const fs::path root = platform::ProgramTree::path("/resources/HTMLResource.bundle");
    std::vector<Entry> entries;
    std::error_code error;
    // The error-code overloads end the walk instead of throwing, so a missing folder yields no
    // entries.
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file()) continue;
        const auto name = it->path().lexically_relative(root).generic_string();
        // build adds a freshly signed list under this name; taking the one on disk as well would
        // put the name in the zip twice.
        if (name == "md5values.txt") continue;
        // Names are relative to the bundle with forward slashes, the form zip entries use. A file
        // that cannot be read becomes an empty entry.
        entries.push_back({name, readWholeFile(it->path().string()).value_or(""), 0});
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return entries;
}

// The pages the list covers: top-level files and one level of "js" and "stylesheets".
bool listed(const std::string& name) {
    // So "index.html" and "js/a.js" are listed, while "js/lib/a.js" and "images/a.png" are not.
    const auto slash = name.find('/');
    if (slash == std::string::npos) return true;
    const auto folder = name.substr(0, slash);
    return (folder == "js" || folder == "stylesheets") &&
           name.find('/', slash + 1) == std::string::npos;
}

std::optional<std::string> zipBytes(const std::vector<Entry>& entries) {
    static std::atomic<int> counter{0};
    // The archive writer takes a path, so the zip passes through a temporary file. The process id
    // separates running programs and the atomic counter separates calls within one.
    const auto path =
        fs::temp_directory_path() / ("kib-demo-package-" + std::to_string(::getpid()) + "-" +
                                     std::to_string(++counter) + ".zip");
    const bool written = platform::ZipArchive::write(path.string(), entries);
    auto bytes = written ? readWholeFile(path.string()) : std::nullopt;
    std::error_code error;
    // Removal runs after a failed write too, and its own failure is ignored because the bytes are
    // already read.
    fs::remove(path, error);
    return bytes;
}

}  // namespace

const std::vector<std::string>& AccountPackageSite::brokenKinds() {
    // offer accepts just these names, so a new fault needs an entry here as well as its branch. It
    // also compares iterators from two calls, which is valid because both refer to this one
    // vector.
    static const std::vector<std::string> kinds = {
        "md5", "zipmd5", "truncated", "slip", "absolute", "link", "damaged", "nolist", "version"};
    return kinds;
}

// Signs the text as given, which for pages and packages is the hex form of an MD5 and not its raw
// bytes. A missing or unusable key gives an empty signature, and the package is still built.
std::string AccountPackageSite::sign(const std::string& text) const {
    const auto pem = context_.data.readFile("account/keys", "pagePackage.pem").value_or("");
    auto key = AccountWireCodec::privateKeyOf(pem);
    auto block = key ? key->pkcs1Block(platform::crypto::toBytes(text)) : std::nullopt;
    return block ? platform::crypto::base64Encode(*block) : "";
}

std::optional<AccountPackageSite::Package> AccountPackageSite::build(
    const std::string& version, const std::string& broken) const {
    auto entries = builtInEntries();
    Json list = Json::object();
    for (auto& entry : entries) {
        // The logo lies under images/, which listed leaves out, so its replaced content is covered
        // by the zip's MD5 alone.
        if (entry.name == kLogo) entry.data = kDemoLogo;
        if (listed(entry.name)) list[entry.name] = sign(md5Hex(entry.data));
    }
    // Only the first page's signature changes, its content staying intact. This has to happen
    // before the list is written out below.
    if (broken == "md5" && !list.empty()) list.begin().value() = sign(md5Hex("not this page"));
    // Added after the loop, so the list has no entry for itself.
    if (broken != "nolist") entries.push_back({"md5values.txt", list.dump(), 0});
    if (broken == "slip") entries.push_back({"../escaped.html", "outside", 0});
    if (broken == "absolute") entries.push_back({"/tmp/kib-demo-absolute.html", "outside", 0});
    // The mode marks the entry as a symbolic link, and its data is the link's target.
    if (broken == "link") entries.push_back({"escape", "/tmp", S_IFLNK | 0777});
    auto zip = zipBytes(entries);
    if (!zip) return std::nullopt;
    if (broken == "damaged") {
        // A byte inside the first entry's compressed data: its CRC no longer holds.
        const auto at = std::min<std::size_t>(zip->size() - 1, 60);
        (*zip)[at] = static_cast<char>((*zip)[at] ^ 0x5a);
    }
    // The MD5 is taken after any damage, so a damaged package still matches its announced MD5 and
    // fails only when the entry is unpacked.
    Package package{broken == "version" ? "../" + version : version, broken, *zip, md5Hex(*zip)};
    // One extra byte gives a well-formed MD5 that belongs to other content.
    if (broken == "zipmd5") package.md5 = md5Hex(*zip + "x");
    return package;
}

void AccountPackageSite::offerNothing() {
    std::lock_guard lock(mutex_);
    package_.reset();
}

bool AccountPackageSite::offer(const std::string& version, const std::string& broken) {
    if (!broken.empty() &&
        std::find(brokenKinds().begin(), brokenKinds().end(), broken) == brokenKinds().end())
        return false;
    // Building reads files and signs pages, so it runs outside the lock. If it fails, the earlier
    // offer stays in place.
    auto package = build(version, broken);
    if (!package) return false;
    std::lock_guard lock(mutex_);
    package_ = std::move(package);
    return true;
}

std::size_t AccountPackageSite::downloads() const {
    std::lock_guard lock(mutex_);
    return downloads_;
}

void AccountPackageSite::route(httplib::Server& server) {
    server.Post(kPath,
                [this](const httplib::Request& req, httplib::Response& res) { update(req, res); });
    // The name in the address selects nothing: whatever matches the pattern gets the package on
    // offer at that moment.
    server.Get(std::string(kPackagesPath) + R"(([A-Za-z0-9._-]+\.zip))",
               [this](const httplib::Request& req, httplib::Response& res) { download(req, res); });
}

void AccountPackageSite::update(const httplib::Request& req, httplib::Response& res) {
    const auto reading = AccountWireCodec::of(context_).read(
        rawQueryOf(req.target), "ru", context_.config.accountClientKey, context_.now(),
        context_.config.tokenTolerance);
    // A request that cannot be opened returns here, before noteCall, and so does not appear among
    // the calls.
    if (!reading.opened)
        return res.set_content(compactJson(reading.refusal), kAccountPackageSiteJson);
    std::vector<std::string> fields;
    for (const auto& [field, value] : reading.opened->fields.items()) fields.push_back(field);
    account_.noteCall({kPath, "", std::move(fields), req.has_header("guid"), "", ""});
    std::optional<Package> package;
    {
        std::lock_guard lock(mutex_);
        package = package_;
    }
    if (!package) {
        res.set_content(compactJson({{"result", "-9999"}, {"msg", "当前已是最新版本"}}),
                        kAccountPackageSiteJson);
        return;
    }
    // The stored MD5 is plain hex and is signed anew for each answer, after the lock is released
    // because signing reads the key file.
    const Json item = {{"resourceUrl", address() + kPackagesPath + "package.zip"},
                       {"md5", sign(package->md5)},
                       {"version", package->version},
                       {"logoUrl", address() + "/packages/logo.png"}};
    res.set_content(compactJson({{"result", "0"}, {"msg", "success"}, {"detailData", {item}}}),
                    kAccountPackageSiteJson);
}

void AccountPackageSite::download(const httplib::Request&, httplib::Response& res) {
    std::optional<Package> package;
    {
        std::lock_guard lock(mutex_);
        package = package_;
        // Counts requests and not completed transfers, so one answered with 404 below is included.
        ++downloads_;
    }
    if (!package) {
        res.status = 404;
        return;
    }
    if (package->broken != "truncated") {
        res.set_content(package->zip, "application/zip");
        return;
    }
    // The length promises the whole zip; half of it arrives before the connection ends.
    const auto zip = std::make_shared<std::string>(package->zip);
    // For a zip of 1000 bytes the header says 1000, the first call writes 500, and the next, at
    // offset 500, returns false and ends the transfer. The shared pointer keeps the bytes alive
    // after this handler returns.
    res.set_content_provider(zip->size(), "application/zip",
                             [zip](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 if (offset > 0) return false;
                                 sink.write(zip->data(), zip->size() / 2);
                                 return true;
                             });
}

std::optional<ControlResult> AccountPackageSite::command(const std::vector<std::string>& words) {
    // An empty result means the words are not this site's command; from here on a mistake is
    // answered with the usage text.
    if (words.size() < 2 || words[0] != "account" || words[1] != "package") return std::nullopt;
    const ControlResult usage{false, "usage: account package none|VERSION|broken KIND"};
    // "none" and "broken" are tested before versions, so neither can be offered as a version name.
    if (words.size() == 3 && words[2] == "none") {
        offerNothing();
        return ControlResult{true, "account package none"};
    }
    if (words.size() == 3 && words[2] != "broken") {
        if (!offer(words[2])) return ControlResult{false, "cannot offer the package " + words[2]};
        return ControlResult{true, "account package " + words[2]};
    }
    if (words.size() == 4 && words[2] == "broken") {
        // The version is made from the kind, such as "v-broken-md5". An unknown kind and a failed
        // build both give the usage text.
        if (!offer("v-broken-" + words[3], words[3])) return usage;
        return ControlResult{true, "account package broken " + words[3]};
    }
    return usage;
}

std::string AccountPackageSite::commandHelp() const {
    return "account package none|VERSION|broken KIND  the page package the update is offered\n";
}

}  // namespace demo
