/*
 * Keeps one current sandbox for the process behind a mutex and makes a temporary one when it is
 * asked for and none is set. Callers share ownership, so a temporary folder is deleted when its
 * last holder lets go, which may be later than its replacement or reset.
 */
#include "platform/foundation/Sandbox.h"

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>

#include "platform/foundation/SafePath.h"
#include "platform/foundation/SharedInstances.h"

namespace platform {

namespace {

struct CurrentSandbox {
    std::mutex mutex;
    std::shared_ptr<Sandbox> sandbox;
};

CurrentSandbox& currentSandbox();

void dropCurrent() {
    auto& state = currentSandbox();
    // Declared before the lock, so it is destroyed after the mutex is released: the last reference
    // may delete a whole folder tree.
    std::shared_ptr<Sandbox> dropped;
    std::lock_guard lock(state.mutex);
    dropped.swap(state.sandbox);
}

CurrentSandbox& currentSandbox() {
    // Never freed, so that dropCurrent still finds a live mutex at exit.
    static auto* state = [] {
        auto* s = new CurrentSandbox();
        SharedInstances::registerReset("Sandbox", dropCurrent);
        // A temporary sandbox made on first use goes at the end of the run too.
        std::atexit(dropCurrent);
        return s;
    }();
    return *state;
}

}  // namespace

Sandbox::Sandbox(Path root) : Sandbox(std::move(root), false) {}

Sandbox::Sandbox(Path root, bool removeOnRelease)
    : root_(std::move(root)), removeOnRelease_(removeOnRelease) {}

Sandbox::~Sandbox() {
    if (!removeOnRelease_) return;
    // With an error code, a failed removal doesn't throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

std::shared_ptr<Sandbox> Sandbox::makeTemporary() {
    std::error_code ec;
    auto base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "kib-sandbox-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so pattern then names the new folder.
    if (::mkdtemp(pattern.data()) == nullptr) return nullptr;
    return std::shared_ptr<Sandbox>(new Sandbox(pattern, true));
}

std::shared_ptr<Sandbox> Sandbox::current() {
    auto& state = currentSandbox();
    std::lock_guard lock(state.mutex);
    if (!state.sandbox) state.sandbox = makeTemporary();
    // No temporary folder could be made: a sandbox whose writes fail as errors, never a null one.
    if (!state.sandbox) state.sandbox = std::make_shared<Sandbox>("/nonexistent/kib-sandbox");
    return state.sandbox;
}

void Sandbox::setCurrent(std::shared_ptr<Sandbox> sandbox) {
    auto& state = currentSandbox();
    std::lock_guard lock(state.mutex);
    // The old sandbox leaves through the parameter, which outlives the lock. After a null one,
    // current() makes a temporary sandbox again.
    state.sandbox.swap(sandbox);
}

std::optional<Sandbox::Path> Sandbox::userFolder(std::string_view userId) const {
    if (!SafePath::isSafeComponent(userId)) return std::nullopt;
    return documents() / std::string(userId);
}

}  // namespace platform
