/*
 * Finds two folders by walking up from the running executable until a marker file turns up. Each
 * search runs once, on first use, and its result, even an empty one, is kept for the life of the
 * process.
 */
#include "platform/foundation/ProgramTree.h"

#include <filesystem>
#include <system_error>

namespace platform {

namespace {

namespace fs = std::filesystem;

std::string firstFolderAboveExecutableHolding(const char* marker) {
    std::error_code error;
    fs::path at = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    for (at = at.parent_path(); !at.empty(); at = at.parent_path()) {
        if (fs::exists(at / marker, error)) return at.string();
        // The parent of "/" is "/" itself, so without this stop the loop would not end.
        if (at == at.root_path()) break;
    }
    return {};
}

}  // namespace

const std::string& ProgramTree::root() {
    static const std::string found = firstFolderAboveExecutableHolding("settings/demo.json");
    return found;
}

const std::string& ProgramTree::buildDir() {
    static const std::string found = firstFolderAboveExecutableHolding("CMakeCache.txt");
    return found;
}

std::string ProgramTree::path(std::string_view relative) {
    return root() + std::string(relative);
}

std::string ProgramTree::buildPath(std::string_view relative) {
    return buildDir() + std::string(relative);
}

}  // namespace platform
