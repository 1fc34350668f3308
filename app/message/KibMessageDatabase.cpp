#include "app/message/KibMessageDatabase.h"

#include <mutex>
#include <system_error>

#include "app/message/KibMessageSchema.h"
#include "app/session/UserDefault.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/SharedInstances.h"

namespace {

std::mutex sharedMutex;
std::shared_ptr<KibMessageDatabase> sharedStore;

// Long enough for the reading connection that an observer opens while a writer's is idle.
constexpr int kBusyTimeoutMilliseconds = 2000;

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

std::string KibMessageDatabase::messagePath() {
    auto path = currentPath();
    return path ? path->string() : std::string();
}

// The store follows the signed-in user: each operation finds the user's file anew and sets it
// up the first time it meets it, so a change of user needs no observer.
std::optional<std::filesystem::path> KibMessageDatabase::currentPath() {
    const auto& userId = UserDefault::sharedUser()->userId();
    if (!userId || userId->empty()) return std::nullopt;
    auto folder = platform::Sandbox::current()->userFolder(*userId);
    if (!folder) return std::nullopt;
    auto path = *folder / kFileName;
    if (setUpPath_ != path) {
        std::error_code error;
        std::filesystem::create_directories(*folder, error);
        if (error) return std::nullopt;
        initDatabase(path);
        setUpPath_ = path;
    }
    return path;
}

void KibMessageDatabase::initDatabase(const std::filesystem::path& path) {
    if (KibMessageSchema::setUp(path) != KibMessageSchema::Result::Damaged) return;
    // Never trusted again: kept beside for a look later, and the user starts with an empty store.
    platform::SqliteDatabase::moveAside(path);
    KibMessageSchema::setUp(path);
}

std::unique_ptr<platform::SqliteDatabase> KibMessageDatabase::open(bool logFailure) {
    auto path = currentPath();
    auto db = path
                  ? platform::SqliteDatabase::open(*path, platform::SqliteDatabase::Mode::ReadWrite)
                  : nullptr;
    if (db) {
        db->setBusyTimeout(kBusyTimeoutMilliseconds);
        return db;
    }
    // A file removed since its set-up is made again by the next operation.
    if (path) setUpPath_.reset();
    if (logFailure) KIB_LOG_INFO("open database failed");
    return nullptr;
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
