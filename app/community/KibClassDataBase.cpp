/*
 * Runs every cache operation on the file of the user signed in at the moment of the call. Direct
 * operations go through onFile, which repairs the file and tries once more. Background ones choose
 * the file on the calling thread, work on that file's serial queue and report back on the main
 * thread. setUpPath_ links the two: it names the file known to be set up, and failed() clears it
 * so that the next operation sets the file up again.
 */
#include "app/community/KibClassDataBase.h"

#include <mutex>
#include <system_error>
#include <utility>

#include "app/session/files/KibFileManager.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/SharedInstances.h"

namespace {

std::mutex sharedMutex;
std::shared_ptr<KibClassDataBase> sharedStore;

// The two overloads let onFile treat a bare outcome (insert, update) and a read result alike.
KibTopicCacheFile::Outcome outcomeOf(KibTopicCacheFile::Outcome outcome) {
    return outcome;
}
KibTopicCacheFile::Outcome outcomeOf(const KibTopicCacheFile::Read& read) {
    return read.outcome;
}

}  // namespace

std::shared_ptr<KibClassDataBase> KibClassDataBase::sharedDatabase() {
    std::lock_guard lock(sharedMutex);
    if (!sharedStore) {
        // Shared ownership is needed, not just convenient: the background methods call
        // weak_from_this(), which stays empty for an object no shared_ptr owns, and their outcome
        // would then be dropped.
        sharedStore = std::make_shared<KibClassDataBase>();
        // The registered action locks sharedMutex, which is held here and is not recursive, so it
        // must run later and never from within registerReset.
        platform::SharedInstances::registerReset("KibClassDataBase", [] { resetDatabase(); });
    }
    return sharedStore;
}

// Both are defined here because the header only declares SerialQueue, while destroying the map of
// queues needs the complete type.
KibClassDataBase::KibClassDataBase() = default;
KibClassDataBase::~KibClassDataBase() = default;

// Whoever still holds the old object keeps it; the next sharedDatabase() makes a new one.
void KibClassDataBase::resetDatabase() {
    std::lock_guard lock(sharedMutex);
    sharedStore.reset();
}

std::string KibClassDataBase::dbPath() {
    auto file = currentFile();
    return file ? file->path().string() : std::string();
}

std::optional<KibTopicCacheFile> KibClassDataBase::userFile() const {
    auto files = KibFileManager::sharedInstence();
    auto root = files ? files->rootPath() : std::nullopt;
    if (!root) return std::nullopt;
    // The waiting time is copied into the file object, so a new setting applies from the next
    // operation on.
    return KibTopicCacheFile(std::filesystem::path(*root) / kFileName, busyTimeout_);
}

// The file of whoever is signed in now, set up the first time it is met after a change of user.
std::optional<KibTopicCacheFile> KibClassDataBase::currentFile() {
    auto file = userFile();
    if (!file) return std::nullopt;
    // Only one path is remembered, so going from user A to B and back to A sets A's file up again.
    if (setUpPath_ != file->path()) {
        // The file is returned even when its set-up fails. The operation then meets the problem
        // itself, and onFile can act on that outcome.
        if (file->setUp() != Outcome::Done) return file;
        setUpPath_ = file->path();
    }
    return file;
}

void KibClassDataBase::setUpInBackground() {
    const auto file = userFile();
    if (!file || setUpPath_ == file->path()) return;
    writeBackQueue(file->path())
        .asyncThenMain([file = *file] { return file.setUpLeavingDamage(); },
                       [weak = weak_from_this(), path = file->path()](Outcome outcome) {
                           auto self = weak.lock();
                           // A failed set-up is not recorded, which leaves the path unset and the
                           // work to the next operation.
                           if (!self || outcome != Outcome::Done) return;
                           // Only a file still the user's counts.
                           if (const auto now = self->userFile(); now && now->path() == path)
                               self->setUpPath_ = path;
                       });
}

void KibClassDataBase::insertCourseIdInBackground(const std::string& courseId) {
    // The file is chosen (and set up, when that has not happened yet) here, as for a write-back;
    // the insert goes to the file's queue, before any later write-back of the key. A failure
    // there is met afresh by the next operation, which sets the file up again.
    auto file = currentFile();
    if (!file) {
        failed(Outcome::Unopenable);
        return;
    }
    writeBackQueue(file->path())
        .asyncThenMain([file = *file, courseId] { return file.insert(courseId); },
                       [weak = weak_from_this()](Outcome outcome) {
                           if (auto self = weak.lock()) self->failed(outcome);
                       });
}

// Can be defined in the source file because it is private and used only here. The operation may
// run twice, so it must not use up what it captures.
template <class Operation>
auto KibClassDataBase::onFile(Operation operation)
    -> std::optional<decltype(operation(std::declval<const KibTopicCacheFile&>()))> {
    auto file = currentFile();
    if (!file) {
        failed(Outcome::Unopenable);
        return std::nullopt;
    }
    auto result = operation(*file);
    const Outcome first = outcomeOf(result);
    if (first == Outcome::Damaged || first == Outcome::Unopenable) {
        // A damaged file is remade, while one that could not be opened is only set up again, which
        // keeps its rows if it turns out to be usable.
        const Outcome again = first == Outcome::Damaged ? file->remake() : file->setUp();
        // If the repair fails, the first result stands. Damaged, remade and then Done counts as
        // plain success, and nothing is logged.
        if (again == Outcome::Done) result = operation(*file);
    }
    failed(outcomeOf(result));
    return result;
}

void KibClassDataBase::failed(Outcome outcome) {
    if (outcome != Outcome::Unopenable && outcome != Outcome::Damaged) return;
    // Met afresh by the next operation.
    setUpPath_.reset();
    KIB_LOG_INFO("open database failed");
}

bool KibClassDataBase::insertCourseWithCourseId(const std::string& courseId) {
    auto outcome = onFile([&](const KibTopicCacheFile& file) { return file.insert(courseId); });
    // With no user signed in the optional is empty, and an empty optional never equals Done, so
    // the answer is false.
    return outcome == Outcome::Done;
}

std::optional<KibClassDataBase::Topics> KibClassDataBase::getCourseWithCourseId(
    const std::string& courseId) {
    auto read = onFile([&](const KibTopicCacheFile& file) { return file.read(courseId); });
    if (!read || !read->archive) return std::nullopt;
    return KibTopicArchive::unarchive(*read->archive);
}

bool KibClassDataBase::updateCourseId(const std::string& courseId, const Topics& topics) {
    const auto archive = KibTopicArchive::archivedText(topics);
    auto outcome =
        onFile([&](const KibTopicCacheFile& file) { return file.update(courseId, archive); });
    return outcome == Outcome::Done;
}

void KibClassDataBase::updateCourseIdInBackground(const std::string& courseId, const Topics& topics,
                                                  Done done) {
    auto file = currentFile();
    if (!file) {
        failed(Outcome::Unopenable);
        // Posted instead of called directly, so that the callback runs after this method has
        // returned, as it does when a write was queued.
        if (done) platform::RunLoop::main().post([done = std::move(done)] { done(false); });
        return;
    }
    // Only values cross to the worker: the file's path, the key and the archive's text.
    writeBackQueue(file->path())
        .asyncThenMain(
            [file = *file, courseId, archive = KibTopicArchive::archivedText(topics)] {
                return file.update(courseId, archive);
            },
            [weak = weak_from_this(), done = std::move(done)](Outcome outcome) {
                // Comes before the callback, so that an operation started from there already finds
                // the path cleared after a failure. The callback runs even when the cache itself
                // is gone.
                if (auto self = weak.lock()) self->failed(outcome);
                if (done) done(outcome == Outcome::Done);
            });
}

platform::SerialQueue& KibClassDataBase::writeBackQueue(const std::filesystem::path& file) {
    // A path met for the first time gets an empty entry, filled on the next line. Keeping one
    // queue per path is what keeps the writes to a file in order.
    auto& queue = writeBacks_[file];
    if (!queue) queue = std::make_unique<platform::SerialQueue>();
    return *queue;
}
