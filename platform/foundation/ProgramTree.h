#pragma once

#include <string>
#include <string_view>

namespace platform {

// Where the program's own files lie, found at run time from the executable's place rather than
// compiled in, so that one object file serves every checkout of the same sources. The programs
// run from a build tree inside the checkout (build/, build/release/), so the checkout is the first
// folder above the executable that holds settings/demo.json, and the build tree the first that
// holds CMakeCache.txt. Both are empty when not found.
class ProgramTree {
  public:
    static const std::string& root();
    static const std::string& buildDir();
    // root() joined with a path that begins with "/".
    static std::string path(std::string_view relative);
    static std::string buildPath(std::string_view relative);
};

}  // namespace platform
