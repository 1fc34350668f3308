/*
 * Finds, lists and deletes the current user's attachments on disk. Lookups start in folders(),
 * which checks the remembered folders against the profile's user id, and a null from it ends the
 * operation with nothing found. Paths carried by an attachment must pass insideRoot() before they
 * are looked up or deleted, while names built by KibStoredName are joined to a folder directly.
 * pathForFile() rebuilds a stored name from the attachment, and getDocList() goes the other way,
 * stripping the id off the names it finds.
 */
#include "app/session/files/KibFileManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "app/composer/model/CreatedAttachment.h"
#include "app/composer/model/KibAttachment.h"
#include "app/session/UserDefault.h"
#include "app/session/files/KibStoredName.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"

using platform::FileManager;
namespace fs = std::filesystem;

namespace {

std::optional<std::string> fileManagerTextOf(const nlohmann::json& value) {
    return platform::Json::text(value);
}

std::optional<std::string> existing(const std::string& path) {
    if (FileManager::exists(path)) return path;
    return std::nullopt;
}

}  // namespace

std::shared_ptr<KibFileManager> KibFileManager::sharedInstence() {
    static std::shared_ptr<KibFileManager> instance;
    if (!instance) {
        // Kept even when the folders cannot be made yet: every call then fails as a value and
        // the next one tries the folders again, so no caller has to test for a store.
        instance = std::make_shared<KibFileManager>();
        instance->init();
        // Resetting drops only this reference: a caller still holding the pointer keeps the old
        // object, and the next call builds a new one.
        platform::SharedInstances::registerReset("KibFileManager", [] { instance.reset(); });
    }
    return instance;
}

bool KibFileManager::init() {
    folders_ = foldersFor(UserDefault::sharedUser()->userId());
    if (folders_) folders_->made = createFolders(*folders_);
    // Having no user counts as success here; only folders that were worked out but not created
    // give false.
    return !folders_ || folders_->made;
}

std::optional<KibFileManager::Folders> KibFileManager::foldersFor(
    const std::optional<std::string>& userId) {
    if (!userId) return std::nullopt;
    // Only an id that is one plain path component gets a folder.
    auto root = platform::Sandbox::current()->userFolder(*userId);
    if (!root) return std::nullopt;
    const std::string base = root->string();
    // Only the paths are put together here; made stays false until createFolders() has succeeded.
    return Folders{*userId, base, base + "/audio", base + "/document", base + "/image"};
}

bool KibFileManager::createFolders(const Folders& folders) {
    bool made = true;
    for (const auto* path : {&folders.root, &folders.audio, &folders.document, &folders.image}) {
        // The call stands before "&& made" so that one failure does not skip the remaining
        // folders. The root comes first because the others lie inside it.
        made = FileManager::createDirectory(*path).ok() && made;
    }
    return made;
}

// The pointer leads into folders_, so it holds only until a later call sees another user. Callers
// use it at once and hand out copies of the strings.
const KibFileManager::Folders* KibFileManager::folders() {
    const auto& userId = UserDefault::sharedUser()->userId();
    // With nothing remembered, "same" means that the current id still yields no folders; as soon
    // as it yields some, they are taken over below.
    const bool same = folders_ ? userId == folders_->userId : !foldersFor(userId);
    if (!same) folders_ = foldersFor(userId);
    if (folders_ && !folders_->made) folders_->made = createFolders(*folders_);
    return folders_ && folders_->made ? &*folders_ : nullptr;
}

std::optional<std::string> KibFileManager::rootPath() {
    const auto* f = folders();
    return f ? std::optional(f->root) : std::nullopt;
}
std::optional<std::string> KibFileManager::audioPath() {
    const auto* f = folders();
    return f ? std::optional(f->audio) : std::nullopt;
}
std::optional<std::string> KibFileManager::documentPath() {
    const auto* f = folders();
    return f ? std::optional(f->document) : std::nullopt;
}
std::optional<std::string> KibFileManager::imagePath() {
    const auto* f = folders();
    return f ? std::optional(f->image) : std::nullopt;
}

std::optional<std::string> KibFileManager::insideRoot(const std::string& path) {
    const auto* f = folders();
    if (!f || path.empty()) return std::nullopt;
    std::error_code error;
    // Both sides are resolved first, so "..", and links in the part that exists, cannot disguise
    // where a path leads. The weak form also accepts a target that does not exist yet.
    const fs::path root = fs::weakly_canonical(f->root, error);
    if (error) return std::nullopt;
    const fs::path target = fs::weakly_canonical(path, error);
    if (error) return std::nullopt;
    // Whole components are compared, not characters: for root /D/42 the path /D/421/a stops at
    // "42" against "421" and is refused, though the text begins alike. The root itself is refused
    // too, since nothing of the target is left over.
    auto [rootEnd, targetAt] =
        std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    if (rootEnd != root.end() || targetAt == target.end()) return std::nullopt;
    return path;
}

std::optional<std::string> KibFileManager::pathForFile(const KibAttachment& attachment) {
    const auto* f = folders();
    if (!f) return std::nullopt;
    const auto resourceId = fileManagerTextOf(attachment.resourceId());
    if (isVoiceClip(attachment)) {
        const auto address = fileManagerTextOf(attachment.attachmentUrl()).value_or("");
        if (resourceId.value_or("").empty()) {
            // A clip recorded here and not uploaded yet: its own local path.
            auto local = fileManagerTextOf(attachment.attachmentPath());
            if (!local) local = address;
            auto inside = insideRoot(*local);
            // A path that is empty, outside the root or without a file does not end the search;
            // the audio folder is tried next, under the name made from the address.
            if (auto found = inside ? existing(*inside) : std::nullopt) return found;
        }
        return existing(f->audio + "/" +
                        KibStoredName::voiceClip(resourceId.value_or(""), address));
    }
    const std::string fileName = fileManagerTextOf(attachment.fileName()).value_or("");
    // Two names are tried in turn: id "7" with "a.pdf" looks for "7_|_|_a.pdf" first, then for
    // plain "a.pdf".
    auto stored =
        existing(f->document + "/" + KibStoredName::document(resourceId.value_or(""), fileName));
    if (stored) return stored;
    return existing(f->document + "/" + KibStoredName::component(fileName));
}

void KibFileManager::removeDoc(const std::vector<std::shared_ptr<KibAttachment>>& attachments) {
    for (const auto& attachment : attachments) {
        if (!attachment) continue;
        auto path = fileManagerTextOf(attachment->attachmentPath());
        if (!path) continue;
        // Because insideRoot() refuses the root folder, an attachment pointing at it cannot wipe
        // the user's whole store.
        if (auto inside = insideRoot(*path)) FileManager::removeItem(*inside);
    }
}

std::vector<std::shared_ptr<CreatedAttachment>> KibFileManager::getDocList() {
    std::vector<std::shared_ptr<CreatedAttachment>> list;
    const auto* f = folders();
    if (!f) return list;
    auto paths = FileManager::subpathsOfDirectory(f->document);
    if (!paths) return list;
    for (const auto& relative : *paths) {
        // The full path keeps the entire relative part, while the shown name and the hidden test
        // use its last component alone.
        const std::string full = f->document + "/" + relative;
        const std::string name = fs::path(relative).filename().string();
        // Folders are no documents, and a hidden name is a transfer still under way.
        if (FileManager::isDirectory(full) || name.empty() || name.front() == '.') continue;
        auto item = std::make_shared<CreatedAttachment>();
        item->setFileName(KibStoredName::displayName(name));
        item->setAttachmentPath(full);
        item->setFileSize(formatFileSize(fileSizeAtPath(full)));
        item->setAttachmentType(distinguishaAttachmentType(full));
        list.push_back(std::move(item));
    }
    return list;
}

bool KibFileManager::isVoiceClip(const KibAttachment& attachment) {
    auto desc = fileManagerTextOf(attachment.desc());
    // A missing type compares unequal to "audio", so such an attachment is handled as a document.
    return fileManagerTextOf(attachment.attachmentType()) == "audio" && desc && !desc->empty();
}

std::int64_t KibFileManager::fileSizeAtPath(const std::string& path) {
    if (!FileManager::exists(path)) return 0;
    auto size = FileManager::fileSize(path);
    // A missing file and a size that cannot be read both give 0, which formatFileSize() shows as
    // "0.00 B".
    return size ? static_cast<std::int64_t>(*size) : 0;
}

// The unit is picked before rounding: 1536 gives "1.50 K", while 1048575 is still below a mega and
// gives "1024.00 K". M is the largest unit, so 5 GiB reads "5120.00 M".
std::string KibFileManager::formatFileSize(std::int64_t size) {
    constexpr std::int64_t kKilo = 1024;
    constexpr std::int64_t kMega = 1024 * 1024;
    char text[64];
    if (size <= 0) return "0.00 B";
    if (size < kKilo) {
        std::snprintf(text, sizeof text, "%.2f B", static_cast<double>(size));
    } else if (size < kMega) {
        std::snprintf(text, sizeof text, "%.2f K", static_cast<double>(size) / kKilo);
    } else {
        std::snprintf(text, sizeof text, "%.2f M", static_cast<double>(size) / kMega);
    }
    return text;
}

std::string KibFileManager::distinguishaAttachmentType(const std::string& path) {
    std::string extension = fs::path(path).extension().string();
    if (!extension.empty()) extension.erase(0, 1);
    // Lower case makes "clip.MP3" count as audio. The unsigned parameter matters, since tolower is
    // undefined for negative values, which non-ASCII bytes can be as plain char.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "mp3") return "audio";
    if (extension == "mp4" || extension == "3gp") return "video";
    return "doc";
}
