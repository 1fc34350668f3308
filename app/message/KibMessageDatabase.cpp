#include "app/message/KibMessageDatabase.h"

#include <mutex>
#include <system_error>

#include "app/message/KibMessageSchema.h"
#include "app/session/UserDefault.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/WorkQueue.h"

namespace {

std::mutex sharedMutex;
std::shared_ptr<KibMessageDatabase> sharedStore;

// The user's folder, made when missing; false when it cannot be.
bool makeFolderOf(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    return !error;
}

}  // namespace

std::shared_ptr<KibMessageDatabase> KibMessageDatabase::sharedDatabase() {
    std::lock_guard lock(sharedMutex);
    if (!sharedStore) {
        sharedStore = std::make_shared<KibMessageDatabase>();
        platform::SharedInstances::registerReset("KibMessageDatabase", [] {
            std::lock_guard resetLock(sharedMutex);
            sharedStore.reset();
        });
    }
    return sharedStore;
}

KibMessageDatabase::KibMessageDatabase() = default;
KibMessageDatabase::~KibMessageDatabase() = default;

void KibMessageDatabase::waitForWrites() {
    if (writes_) writes_->drain();
}

std::string KibMessageDatabase::messagePath() {
    auto path = userPath();
    if (path && setUpPath_ != path) open(false);
    return path ? path->string() : std::string();
}

// The store follows the signed-in user: each operation finds the user's file anew and sets it
// up the first time it meets it, so a change of user needs no observer.
std::optional<std::filesystem::path> KibMessageDatabase::userPath() const {
    const auto userId = userOverride_ ? userOverride_ : UserDefault::sharedUser()->userId();
    if (!userId || userId->empty()) return std::nullopt;
    auto folder = platform::Sandbox::current()->userFolder(*userId);
    if (!folder) return std::nullopt;
    return *folder / kFileName;
}

void KibMessageDatabase::setUpInBackground() {
    auto path = userPath();
    if (!path || setUpPath_ == path) return;
    std::weak_ptr<KibMessageDatabase> weak = weak_from_this();
    platform::WorkQueue::global().asyncThenMain(
        [file = *path, timeout = busyTimeout_] {
            return makeFolderOf(file) ? KibMessageSchema::setUp(file, timeout)
                                      : KibMessageSchema::Result::Unopenable;
        },
        [weak, file = *path](KibMessageSchema::Result result) {
            auto self = weak.lock();
            // Only a file still the user's counts; another user's is set up when met.
            if (self && result == KibMessageSchema::Result::Ready && self->userPath() == file)
                self->setUpPath_ = file;
        });
}

std::unique_ptr<platform::SqliteDatabase> KibMessageDatabase::open(bool logFailure) {
    using Schema = KibMessageSchema;
    waitForWrites();
    auto path = userPath();
    bool ready = path.has_value();
    if (path && setUpPath_ != path) {
        const bool folder = makeFolderOf(*path);
        auto setUp = folder ? Schema::setUp(*path, busyTimeout_) : Schema::Result::Unopenable;
        if (setUp == Schema::Result::Damaged) {
            // Never trusted again: kept beside for a look later, and the user starts anew.
            platform::SqliteDatabase::moveAside(*path);
            setUp = Schema::setUp(*path, busyTimeout_);
        }
        // A held file is set up by a later operation; one that cannot be opened fails below.
        ready = setUp != Schema::Result::Busy && folder;
        if (setUp == Schema::Result::Ready) setUpPath_ = path;
    }
    auto db = ready
                  ? platform::SqliteDatabase::open(*path, platform::SqliteDatabase::Mode::ReadWrite)
                  : nullptr;
    if (db) {
        db->setBusyTimeout(busyTimeout_);
        return db;
    }
    // A file removed since its set-up is made again by the next operation.
    setUpPath_.reset();
    if (logFailure) KIB_LOG_INFO("open database failed");
    return nullptr;
}

bool KibMessageDatabase::onFile(bool logFailure, const Work& work) {
    auto db = open(logFailure);
    if (!db) return false;
    if (work(*db)) return true;
    if (!db->lastErrorMeansDamage()) return false;
    db.reset();
    const auto path = userPath();
    if (!path || !platform::SqliteDatabase::moveAside(*path)) return false;
    setUpPath_.reset();
    db = open(logFailure);
    return db && work(*db);
}

void KibMessageDatabase::onFileInBackground(
    QueuedWork work, std::function<void(KibMessageDatabase&, std::optional<long long>)> done) {
    const auto path = userPath();
    if (!path) {
        done(*this, std::nullopt);
        return;
    }
    struct Outcome {
        bool setUp = false;
        std::optional<long long> answer;
    };
    if (!writes_) writes_ = std::make_unique<platform::SerialQueue>();
    writes_->asyncThenMain(
        [file = *path, known = setUpPath_ == path, timeout = busyTimeout_, work = std::move(work)] {
            Outcome outcome;
            outcome.setUp =
                known || (makeFolderOf(file) && KibMessageSchema::setUp(file, timeout) ==
                                                    KibMessageSchema::Result::Ready);
            auto db = outcome.setUp ? platform::SqliteDatabase::open(
                                          file, platform::SqliteDatabase::Mode::ReadWrite)
                                    : nullptr;
            if (!db) return outcome;
            db->setBusyTimeout(timeout);
            outcome.answer = work(*db);
            return outcome;
        },
        [weak = weak_from_this(), file = *path, done = std::move(done)](Outcome outcome) {
            auto self = weak.lock();
            if (!self) return;
            // Only a file still the user's counts as set up; another user's is set up when met.
            if (outcome.setUp && self->userPath() == file) self->setUpPath_ = file;
            done(*self, outcome.answer);
        });
}

void KibMessageDatabase::unreadMessagechanged() {
    platform::NotificationCenter::defaultCenter().post(
        std::string(kUnreadMessageChangedNotification));
}

void KibMessageDatabase::notify(Notify when) {
    switch (when) {
        case Notify::No:
            return;
        case Notify::Now:
            unreadMessagechanged();
            return;
        case Notify::AfterOneSecond:
            platform::RunLoop::main().postAfter(1.0, [] {
                platform::NotificationCenter::defaultCenter().post(
                    std::string(kUnreadMessageChangedNotification));
            });
            return;
    }
}
